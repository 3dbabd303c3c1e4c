// The fields every running calculation has: the picture it draws, its
// bitmap, the windows it reports to, its thread and the two flags it shares
// with its window. A calculation's own job adds its confirmed parameters.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/win/WinTypes.h"

struct PlotPicture;
struct PlotView;
class PlotBitmap;

struct CalculationJob {
    CalculationJob() = default;
    CalculationJob(const CalculationJob&) = delete;
    CalculationJob& operator=(const CalculationJob&) = delete;
    virtual ~CalculationJob() = default;

    PlotPicture* picture = nullptr;
    PlotBitmap* plotBitmap = nullptr;
    std::atomic<std::int32_t> pictureWidth{0};
    std::atomic<std::int32_t> pictureHeight{0};
    std::atomic<std::int32_t> finished{0};
    HWND clientWindow = NULLHANDLE;
    HWND frameWindow = NULLHANDLE;
    // The window's view, for calculations that draw into the window too.
    PlotView* view = nullptr;
    std::atomic<TID> calcThread{0};
    std::atomic<std::int32_t> stopRequested{0};
};
