// Options > "Zoom in the same window": off by default, remembered in the
// user's profile. While it is on, the diagram's "Plot" box and the
// Mandelbrot zoom recompute the zoomed window.
#pragma once

#include "platform/win/WinTypes.h"

class ZoomOption {
public:
    // The remembered state into the plot host and the menu's tick.
    static void load(HWND mainFrame);
    // The menu item: the other state, remembered.
    static void toggle(HWND mainFrame);

private:
    static void apply(HWND mainFrame, LONG on);
};
