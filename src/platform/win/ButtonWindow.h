// Push buttons, check boxes and radio buttons. A push button posts
// WM_COMMAND to its owner (WM_HELP with BS_HELP, WM_SYSCOMMAND with
// BS_SYSCOMMAND); check boxes and radio buttons send WM_CONTROL BN_CLICKED,
// the automatic kinds after changing their own check (an automatic radio
// button also clears the other automatic radio buttons of its group).
#pragma once

#include "platform/win/WinTypes.h"

class ButtonWindow {
public:
    static MRESULT proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
    // A click on the button, whether by pointer, key or program.
    static void click(HWND button);
    // True for a push button, whatever its flags.
    static bool isPushButton(HWND hwnd);

private:
    static MRESULT setCheck(HWND button, USHORT check);
    static void press(HWND button);
    static void checkInGroup(HWND button);
    static MRESULT key(HWND button, MPARAM mp1, MPARAM mp2);
};
