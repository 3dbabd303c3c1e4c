// The one window procedure of every plot client window: attaches the plot
// window object, starts its calculation, shows progress, paints and scrolls
// the picture, fits the window to it and closes the window.
#pragma once

#include "platform/win/WinTypes.h"

class PlotWindow;

class PlotClientWindow {
public:
    static MRESULT proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

    // Fits the frame to the picture for a new client size (WM_SIZE).
    static void fitToPicture(PlotWindow& window, LONG cx, LONG cy);
    // Scroll bar positions and thumbs from the kept fractions.
    static void updateScrollBars(PlotWindow& window);
    // A scroll command on one axis; returns the message result.
    static MRESULT scroll(PlotWindow& window, bool horizontal, MPARAM mp2);

private:
    static void attach(HWND hwnd, PlotWindow* window);
    static void paint(HWND hwnd, PlotWindow* window);
    static MRESULT progress(PlotWindow* window, ULONG percent);
    static void close(HWND hwnd, PlotWindow* window);
    static void resendSize(HWND hwnd);
};
