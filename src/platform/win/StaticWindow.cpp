/*
 * Gives static controls their few reactions: creation stores a bitmap id, keys go to
 * ControlWindow::passKey, and a mouse press first tries the labelled field before the default
 * handling.
 */
#include "platform/win/StaticWindow.h"

#include <cstdlib>

#include "platform/win/ControlTypes.h"
#include "platform/win/ControlWindow.h"
#include "platform/win/Desktop.h"
#include "platform/win/DialogNavigation.h"
#include "platform/win/WinApi.h"

// A bitmap static reads its resource id from its "#id" text.
void StaticWindow::create(HWND hwnd)
{
    // The text "#12" stores 12, as the conversion starts after the '#'. A lone "#" is too short
    // and leaves the id as it was.
    ControlWindow::update(hwnd, [](Window& w) {
        if ((w.style & SS_PRIMARYSTYLES) == SS_BITMAP && w.text.size() > 1 && w.text[0] == '#')
            w.control.bitmapId = static_cast<ULONG>(std::strtoul(w.text.c_str() + 1, nullptr, 10));
    });
}

MRESULT StaticWindow::proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_CREATE:
        create(hwnd);
        return nullptr;
    case WM_CHAR:
        return ControlWindow::passKey(hwnd, mp1, mp2);
    case WM_BUTTON1DOWN:
        // TRUE ends the press here; without a field to focus it goes on to the default procedure.
        if (DialogNavigation::focusLabelledField(hwnd))
            return MRFROMLONG(TRUE);
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}
