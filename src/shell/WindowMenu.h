// The main menu's "~Window": Tile and Cascade, then one item per open plot
// window ("~1 LogisticMap", …) that activates it. The list part is rebuilt
// in the main thread whenever a plot window opens or closes.
#pragma once

#include "platform/win/WinTypes.h"

class WindowMenu {
public:
    // Lists the open plot windows in the Window menu of the main frame.
    static void rebuild(HWND mainFrame);
    // True when the command is one of the Window menu's; it is then done.
    static bool command(HWND mainClient, USHORT id);

private:
    static HWND submenu(HWND mainFrame);
    static void activate(HWND frame);
};
