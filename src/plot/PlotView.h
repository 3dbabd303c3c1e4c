// Window-side drawing and scrolling state of a plot window.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/win/WinTypes.h"

struct PlotView {
    HPS presentationSpace = NULLHANDLE;
    HDC deviceContext = NULLHANDLE;
    HWND frameWindow = NULLHANDLE;
    HWND clientWindow = NULLHANDLE;
    HWND horzScrollBar = NULLHANDLE;
    std::int32_t horzBarShown = 0;
    HWND vertScrollBar = NULLHANDLE;
    std::int32_t vertBarShown = 0;
    // Written by the window thread, read by calculations that draw into the
    // window while they compute.
    std::atomic<std::int32_t> horzPos{0};
    std::atomic<std::int32_t> vertPos{0};
    float horzFraction = 0.0f;
    float vertFraction = 0.0f;
};
