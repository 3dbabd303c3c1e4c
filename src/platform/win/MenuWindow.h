// Menu windows (menu bars, system menus, popup menus): answer the MM_
// messages from their MenuModel and turn a chosen item into WM_COMMAND or
// WM_SYSCOMMAND for their owner.
#pragma once

#include "platform/win/WinTypes.h"

class MenuWindow {
public:
    static MRESULT proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
};
