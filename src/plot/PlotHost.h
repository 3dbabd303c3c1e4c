// What the plot windows need of the application around them: the anchor
// block, the main window, the message table's boxes. The shell fills it at
// start-up, so plot code never includes the shell.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/win/WinTypes.h"

class PlotWindow;

enum class Alarm { Off, On };

// Opens an analysis from a double click on the bifurcation diagram (mp1 the
// clicked point); true when a window was started.
using AnalysisLauncher = bool (*)(PlotWindow& window, MPARAM mp1, MPARAM mp2);
inline constexpr int ANALYSIS_COUNT = 6;

struct PlotHost {
    HAB (*anchorBlock)() = nullptr;
    HWND (*mainFrame)() = nullptr;
    HWND (*mainClient)() = nullptr;
    // Shows message `id` of the message table in a box owned by `owner`.
    ULONG (*showMessage)(HWND owner, ULONG id, ULONG style, Alarm alarm) = nullptr;
    // The launchers, indexed by the function chooser's result; an analysis
    // not in this build has none.
    AnalysisLauncher analysisLaunchers[ANALYSIS_COUNT] = {};
    // Shows the readout of the pointer over a plot client in the main
    // window's status line; an empty text takes back what that client
    // showed, and only that. Called from the plot windows' threads.
    void (*showReadout)(HWND client, const char* text) = nullptr;
    // Where a new plot frame of CX x CY pels goes in the main client (its
    // lower-left corner); unset, every frame opens at (100, 100).
    POINTL (*newFramePosition)(HWND frame, LONG cx, LONG cy) = nullptr;
    // A plot window has opened with its base title, or has closed; called
    // from the window's thread.
    void (*windowOpened)(HWND frame, const char* title) = nullptr;
    void (*windowClosed)(HWND frame) = nullptr;
    // 1 while the "Zoom in the same window" option is on: zooms recompute
    // the zoomed window instead of opening a new one.
    std::atomic<std::int32_t> zoomInPlace{0};
    // Set once the plot windows' client class is registered.
    std::atomic<std::int32_t> classRegistered{0};
};

// The one host of this run of the application.
PlotHost& plotHost();
