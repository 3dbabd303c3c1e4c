// Where the boundary scan's drawing goes: the picture's bitmap and, while
// the picture is drawn live, the window too, shifted by the scroll
// positions of the moment of each call. A failed pel beeps on either
// surface; failed colour changes and lines are ignored.
#pragma once

#include <cstdint>

#include "calc/mandelbrot/MandelbrotJob.h"
#include "platform/win/WinTypes.h"

class MandelbrotSurfaces {
public:
    MandelbrotSurfaces(HPS bitmap, const MandelbrotJob& job);

    void setColour(std::int32_t index);
    void setPel(std::int32_t x, std::int32_t y);
    // A line in row y from x0 through x1: the window's move first, then the
    // bitmap's move and line, then the window's line.
    void horizontalLine(std::int32_t x0, std::int32_t x1, std::int32_t y);

private:
    POINTL onWindow(std::int32_t x, std::int32_t y) const;

    HPS bitmap_;
    HPS window_;
    const PlotView& view_;
    LiveDrawing live_;
};
