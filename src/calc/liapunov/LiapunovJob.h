// The running Liapunov exponent calculation.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/win/WinTypes.h"

struct PlotPicture;
class PlotBitmap;

struct LiapunovJob {
    PlotPicture* picture = nullptr;
    long double lambdaMin = 0.0L;
    long double lambdaMax = 0.0L;
    long double lambdaStep = 0.0L;
    long double clipFrom = 0.0L;
    long double clipTo = 0.0L;
    std::int32_t periodT = 0;
    std::int32_t resolutionY = 0;
    std::int32_t pictureWidth = 0;
    std::int32_t pictureHeight = 0;
    std::atomic<std::int32_t> finished{0};
    PlotBitmap* plotBitmap = nullptr;
    HWND clientWindow = NULLHANDLE;
    HWND frameWindow = NULLHANDLE;
    std::atomic<TID> calcThread{0};
    std::atomic<std::int32_t> stopRequested{0};
};
