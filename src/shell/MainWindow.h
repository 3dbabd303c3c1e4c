// The main window: its window procedure, title, menu dispatch and the close
// sequence that closes every plot window before the application quits.
#pragma once

#include "platform/win/WinTypes.h"

class MainWindow {
public:
    static MRESULT proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
    // Sets the frame's title: class name, separator and version text.
    static void setMainTitle(HWND frame);

private:
    static MRESULT command(HWND hwnd, USHORT id);
    static MRESULT closeSequence(HWND hwnd);
    static void paint(HWND hwnd);
};
