// Scroll bar controls: range, position and thumb size kept in the model.
#pragma once

#include "platform/win/WinTypes.h"

class ScrollBarWindow {
public:
    static MRESULT proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
};
