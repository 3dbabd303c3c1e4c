/*
 * Finds the pull-down behind the system menu's item and walks it once, deleting unwanted entries.
 */
#include "dialogs/SystemMenuStrip.h"

#include "platform/win/WinApi.h"

void stripSystemMenu(HWND dialogWindow)
{
    HWND systemMenu = WinWindowFromID(dialogWindow, FID_SYSMENU);
    MENUITEM item{};
    WinSendMsg(systemMenu, MM_QUERYITEM, MPFROM2SHORT(SC_SYSMENU, FALSE), MPFROMP(&item));
    HWND pullDown = item.hwndSubMenu;
    LONG count = SHORT1FROMMR(WinSendMsg(pullDown, MM_QUERYITEMCOUNT, nullptr, nullptr));
    SHORT position = 0;
    // A deletion moves the next entry into the same position, so position advances only past kept
    // ones: with Restore, Move, Close, Move is found at 0.
    for (LONG i = 0; i < count; ++i) {
        USHORT id = SHORT1FROMMR(WinSendMsg(pullDown, MM_ITEMIDFROMPOSITION, MPFROMSHORT(position), nullptr));
        if (id == SC_MOVE || id == SC_CLOSE)
            ++position;
        else
            WinSendMsg(pullDown, MM_DELETEITEM, MPFROM2SHORT(id, TRUE), nullptr);
    }
}
