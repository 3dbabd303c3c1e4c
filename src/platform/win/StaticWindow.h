// Static controls: texts, frames and rectangles, and bitmaps. A bitmap
// static (SS_BITMAP) names its bitmap resource in its text as "#id". They
// never take the focus; a press on the label of an entry field puts the
// focus into the field.
#pragma once

#include "platform/win/WinTypes.h"

class StaticWindow {
public:
    static MRESULT proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

private:
    static void create(HWND hwnd);
};
