/*
 * Ties the Window menu to PlotWindowList by position: the item with id IDM_WINDOW_LIST + i stands
 * for entry i of the list. rebuild writes the items from the list, and command reads the list
 * afresh to turn an id back into a frame. No copy is kept between the two, so after a change of
 * the list rebuild has to run before the items match the windows again.
 */
#include "shell/WindowMenu.h"

#include <string>
#include <vector>

#include "platform/win/WinApi.h"
#include "resources/dlg.h"
#include "shell/PlotWindowList.h"
#include "shell/WindowArrangement.h"

namespace {

// The separator between the commands and the list.
constexpr USHORT IDM_WINDOW_SEPARATOR = IDM_WINDOW_LIST - 1;

// "~1 LogisticMap": the first nine get their number as the mnemonic.
std::string itemText(std::size_t index, const std::string& title)
{
    std::string number = std::to_string(index + 1);
    return (index < 9 ? "~" + number : number) + " " + title;
}

void insertItem(HWND menu, USHORT id, USHORT style, const char* text)
{
    MENUITEM item{MIT_END, style, 0, id, NULLHANDLE, 0};
    WinSendMsg(menu, MM_INSERTITEM, MPFROMP(&item), MPFROMP(text));
}

} // namespace

HWND WindowMenu::submenu(HWND mainFrame)
{
    HWND bar = WinWindowFromID(mainFrame, FID_MENU);
    MENUITEM item{};
    // TRUE extends the search to submenus. A frame without a menu bar or without this item gives
    // NULLHANDLE, and rebuild then does nothing.
    if (!bar || !WinSendMsg(bar, MM_QUERYITEM, MPFROM2SHORT(IDM_WINDOW, TRUE), MPFROMP(&item)))
        return NULLHANDLE;
    return item.hwndSubMenu;
}

void WindowMenu::rebuild(HWND mainFrame)
{
    HWND menu = submenu(mainFrame);
    if (!menu)
        return;
    // The whole id range is cleared, because the number of items from the last rebuild is not
    // kept. The separator goes too, so an empty list leaves none behind.
    WinSendMsg(menu, MM_DELETEITEM, MPFROM2SHORT(IDM_WINDOW_SEPARATOR, FALSE), nullptr);
    for (USHORT id = IDM_WINDOW_LIST; id < IDM_WINDOW_LIST + WINDOW_LIST_MAX; ++id)
        WinSendMsg(menu, MM_DELETEITEM, MPFROM2SHORT(id, FALSE), nullptr);
    std::vector<PlotWindowEntry> windows = PlotWindowList::entries();
    if (windows.empty())
        return;
    insertItem(menu, IDM_WINDOW_SEPARATOR, MIS_SEPARATOR, "");
    // Windows past WINDOW_LIST_MAX get no item, which keeps the ids inside the range that command
    // accepts.
    for (std::size_t i = 0; i < windows.size() && i < WINDOW_LIST_MAX; ++i)
        insertItem(menu, static_cast<USHORT>(IDM_WINDOW_LIST + i), MIS_TEXT, itemText(i, windows[i].title).c_str());
}

bool WindowMenu::command(HWND mainClient, USHORT id)
{
    if (id == IDM_TILE) {
        WindowArrangement::tile(mainClient);
        return true;
    }
    if (id == IDM_CASCADE) {
        WindowArrangement::cascade(mainClient);
        return true;
    }
    if (id < IDM_WINDOW_LIST || id >= IDM_WINDOW_LIST + WINDOW_LIST_MAX)
        return false;
    std::vector<PlotWindowEntry> windows = PlotWindowList::entries();
    std::size_t index = id - IDM_WINDOW_LIST;
    // The list may have become shorter since the menu was built; the id still counts as handled.
    if (index < windows.size())
        activate(windows[index].frame);
    return true;
}

// The chosen window comes to the top with the keyboard, restored first when
// it is minimised.
void WindowMenu::activate(HWND frame)
{
    SWP swp{};
    if (!WinQueryWindowPos(frame, &swp))
        return;
    ULONG flags = SWP_ZORDER | SWP_ACTIVATE;
    if (swp.fl & SWP_MINIMIZE)
        flags |= SWP_RESTORE;
    WinSetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, flags);
}
