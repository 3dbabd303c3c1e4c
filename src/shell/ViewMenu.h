// The main menu's "~View": "~Axes" shows or hides the rulers along the
// left and bottom edges of every plot window (hidden at start).
#pragma once

#include "platform/win/WinTypes.h"

class ViewMenu {
public:
    // Turns the rulers on or off and checks the item to match.
    static void toggleAxes(HWND mainFrame);
};
