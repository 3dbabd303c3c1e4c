/*
 * Serves menu windows from the model attached to each one. Messages in the MM_ range go to
 * menuMessage, which reads or edits the model under the desktop lock and reports edits as menu
 * changes. A choice arrives as WMP_MENUSELECT and leaves as a command posted to the menu's owner.
 * WinPopupMenu only records which popup is open, where and for whom, and returns without waiting
 * for a choice; chooseItem later clears that record.
 */
#include "platform/win/MenuWindow.h"

#include <cstring>

#include "platform/dos/DosApi.h"
#include "platform/base/CallEntry.h"
#include "platform/win/Desktop.h"
#include "platform/win/MenuModel.h"
#include "platform/win/WinApi.h"
#include "platform/win/WindowOps.h"

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

// The shared pointer keeps the model alive for the caller after the lock is released, even if the
// window is destroyed meanwhile. The result is null for an unknown window or one without a model,
// and for an unknown window *owner is left as it was.
std::shared_ptr<MenuModel> modelOf(HWND hwnd, HWND* owner)
{
    Guard guard(Desktop::instance().lock());
    Window* window = Desktop::instance().find(hwnd);
    if (!window)
        return nullptr;
    // A menu without an owner of its own, such as a bar inside a frame, reports to its parent.
    if (owner)
        *owner = window->owner ? window->owner : window->parent;
    return window->menu;
}

// The menu window of an item's pull-down: a child of the menu window that
// shares the pull-down's model, made when it is first asked for.
HWND submenuWindow(HWND menuWindow, MenuItem& item)
{
    // The stored handle may outlive its window, so it counts only while the desktop still finds
    // it; otherwise a new window is made.
    if (item.submenuWindow && Desktop::instance().find(item.submenuWindow))
        return item.submenuWindow;
    Window* parent = Desktop::instance().find(menuWindow);
    // The pull-down gets the owner its menu reports to, not the menu itself, so a choice made in
    // either reaches the same window.
    HWND owner = parent ? (parent->owner ? parent->owner : parent->parent) : NULLHANDLE;
    HWND hwnd = winops::createWindow(menuWindow, WC_MENU, "", 0, 0, 0, 0, 0, owner, HWND_TOP, item.id, nullptr);
    // Sharing the model, not copying it, makes an edit through the pull-down's window visible in
    // the parent menu's searches too.
    if (Window* window = Desktop::instance().find(hwnd))
        window->menu = item.submenu;
    item.submenuWindow = hwnd;
    return hwnd;
}

// Answers the MM_ messages that read or change the menu model.
MRESULT menuMessage(HWND hwnd, std::shared_ptr<MenuModel> menu, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    // Held to the end because the item pointers from find lead into the model's vectors, which
    // another thread could otherwise change in between.
    Guard guard(Desktop::instance().lock());
    USHORT id = SHORT1FROMMP(mp1);
    bool deep = SHORT2FROMMP(mp1) != 0;
    MRESULT result = nullptr;
    bool changed = false;
    switch (msg) {
    case MM_QUERYITEMCOUNT:
        return MRFROMSHORT(static_cast<SHORT>(menu->items().size()));
    case MM_ITEMIDFROMPOSITION: {
        SHORT pos = static_cast<SHORT>(SHORT1FROMMP(mp1));
        if (pos < 0 || static_cast<std::size_t>(pos) >= menu->items().size())
            return MRFROMSHORT(MIT_ERROR);
        return MRFROMSHORT(menu->items()[static_cast<std::size_t>(pos)].id);
    }
    case MM_ITEMPOSITIONFROMID:
        return MRFROMSHORT(static_cast<SHORT>(menu->positionOf(id)));
    case MM_QUERYITEMATTR: {
        MenuItem* item = menu->find(id, deep);
        return item ? MRFROMSHORT(item->attribute & SHORT1FROMMP(mp2)) : nullptr;
    }
    case MM_SETITEMATTR: {
        MenuItem* item = menu->find(id, deep);
        if (!item)
            return MRFROMLONG(FALSE);
        USHORT mask = SHORT1FROMMP(mp2);
        USHORT value = SHORT2FROMMP(mp2);
        // Only the bits in the mask change: attribute 6 with mask 3 and value 1 gives (6 & ~3) | 1
        // = 5.
        item->attribute = static_cast<USHORT>((item->attribute & ~mask) | (value & mask));
        result = MRFROMLONG(TRUE);
        changed = true;
        break;
    }
    case MM_SETITEMTEXT: {
        MenuItem* item = menu->find(id, false);
        if (!item)
            return MRFROMLONG(FALSE);
        item->text = static_cast<const char*>(PVOIDFROMMP(mp2));
        result = MRFROMLONG(TRUE);
        changed = true;
        break;
    }
    case MM_QUERYITEMTEXT: {
        MenuItem* item = menu->find(id, false);
        char* buffer = static_cast<char*>(PVOIDFROMMP(mp2));
        // The length counts the closing zero and is read as signed, so a value of 0 or below
        // writes nothing.
        LONG length = static_cast<SHORT>(SHORT2FROMMP(mp1));
        if (!item || !buffer || length <= 0)
            return nullptr;
        // For the text "Open" and a length of 3, n is 2: the buffer receives "Op" and its closing
        // zero, and the result is 2.
        std::size_t n = std::min<std::size_t>(item->text.size(), static_cast<std::size_t>(length - 1));
        std::memcpy(buffer, item->text.data(), n);
        buffer[n] = '\0';
        return MRFROMLONG(static_cast<LONG>(n));
    }
    case MM_QUERYITEM: {
        MenuItem* item = menu->find(id, deep);
        MENUITEM* out = static_cast<MENUITEM*>(PVOIDFROMMP(mp2));
        if (!item || !out)
            return MRFROMLONG(FALSE);
        out->iPosition = static_cast<SHORT>(menu->positionOf(id));
        out->afStyle = item->style;
        out->afAttribute = item->attribute;
        out->id = item->id;
        // Asking about an item with a pull-down can create a window as a side effect; later
        // queries get the same handle while that window exists.
        out->hwndSubMenu = item->submenu ? submenuWindow(hwnd, *item) : NULLHANDLE;
        out->hItem = 0;
        return MRFROMLONG(TRUE);
    }
    case MM_ISITEMVALID: {
        MenuItem* item = menu->find(id, deep);
        return MRFROMLONG(item && !(item->attribute & MIA_DISABLED));
    }
    case MM_INSERTITEM: {
        // Here mp1 is a pointer, so the id and the deep flag split from it above mean nothing in
        // this case.
        const MENUITEM* in = static_cast<const MENUITEM*>(PVOIDFROMMP(mp1));
        if (!in)
            return MRFROMSHORT(MIT_ERROR);
        MenuItem item;
        item.id = in->id;
        item.style = in->afStyle;
        item.attribute = in->afAttribute;
        if (const char* text = static_cast<const char*>(PVOIDFROMMP(mp2)))
            item.text = text;
        result = MRFROMSHORT(static_cast<SHORT>(menu->insert(item, in->iPosition)));
        changed = true;
        break;
    }
    case MM_DELETEITEM:
    case MM_REMOVEITEM: {
        bool removed = menu->remove(id, deep);
        result = MRFROMSHORT(static_cast<SHORT>(menu->items().size()));
        // A delete that found no item still returns the count but announces no change.
        changed = removed;
        break;
    }
    default:
        return nullptr;
    }
    // Plain queries and failed edits have mostly returned by now; what gets here with the flag set
    // has altered the model.
    if (changed) {
        Desktop::instance().notify(hwnd, DesktopChange::Menu);
        // A pull-down's change is also a change of the menu that holds it.
        Window* window = Desktop::instance().find(hwnd);
        Window* parent = window ? Desktop::instance().find(window->parent) : nullptr;
        if (parent && parent->className == WC_MENU)
            Desktop::instance().notify(parent->handle, DesktopChange::Menu);
    }
    return result;
}

// The user chose an item: enabled plain items reach the owner as
// WM_COMMAND, system commands as WM_SYSCOMMAND. Anything else beeps off.
MRESULT chooseItem(HWND hwnd, USHORT id)
{
    HWND owner = NULLHANDLE;
    std::shared_ptr<MenuModel> menu = modelOf(hwnd, &owner);
    if (!menu)
        return nullptr;
    USHORT style;
    {
        Guard guard(Desktop::instance().lock());
        // The popup closes before the item is examined, so choosing a separator or a disabled item
        // also dismisses it.
        if (Desktop::instance().openPopup == hwnd) {
            Desktop::instance().openPopup = NULLHANDLE;
            Desktop::instance().notify(hwnd, DesktopChange::Menu);
        }
        MenuItem* item = menu->find(id, true);
        // An item that opens a pull-down is no command in itself, so it is refused together with
        // separators, disabled items and unknown ids.
        if (!item || item->submenu || (item->style & MIS_SEPARATOR) || (item->attribute & MIA_DISABLED))
            return nullptr;
        style = item->style;
    }
    ULONG msg = (style & MIS_SYSCOMMAND) ? WM_SYSCOMMAND : WM_COMMAND;
    // Posted after the lock is released, with the style copied out beforehand because the item may
    // be gone by now.
    winops::postMessage(owner, msg, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    return MRFROMLONG(TRUE);
}

}  // namespace

MRESULT MenuWindow::proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WMP_MENUSELECT)
        return chooseItem(hwnd, SHORT1FROMMP(mp1));
    if (msg >= MM_INSERTITEM && msg <= MM_ISITEMVALID) {
        std::shared_ptr<MenuModel> menu = modelOf(hwnd, nullptr);
        // A menu window that has no model yet answers every message of this range with 0.
        return menu ? menuMessage(hwnd, menu, msg, mp1, mp2) : nullptr;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

BOOL WinPopupMenu(HWND parent, HWND owner, HWND menu, LONG x, LONG y, LONG /*itemId*/, ULONG /*flags*/)
{
    if (platformCallFails("WinPopupMenu"))
        return FALSE;
    Guard guard(Desktop::instance().lock());
    Desktop& desktop = Desktop::instance();
    Window* window = desktop.find(menu);
    if (!window || !window->menu || !desktop.find(parent))
        return FALSE;
    // Replaces any earlier owner, so modelOf directs the coming choice to the window named in this
    // call.
    window->owner = owner;
    desktop.openPopup = menu;
    desktop.popupParent = parent;
    desktop.popupAt = POINTL{x, y};
    desktop.notify(menu, DesktopChange::Menu);
    return TRUE;
}
