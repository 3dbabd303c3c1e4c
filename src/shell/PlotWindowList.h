// The plot windows open inside the main window, in the order they opened,
// with their base titles: what the Window menu lists and the order in which
// Tile and Cascade arrange them. Plot window threads add and remove their
// frames; each change asks the main window to bring its menu up to date.
#pragma once

#include <string>
#include <vector>

#include "platform/win/WinTypes.h"

struct PlotWindowEntry {
    HWND frame = NULLHANDLE;
    std::string title;
};

class PlotWindowList {
public:
    // Called from the plot windows' threads.
    static void windowOpened(HWND frame, const char* title);
    static void windowClosed(HWND frame);
    // The open windows, oldest first.
    static std::vector<PlotWindowEntry> entries();
    // Empties the list (a new run of the application).
    static void reset();
};
