#include "calc/mandelbrot/MandelbrotRulers.h"

#include "calc/common/AxisTicks.h"
#include "calc/mandelbrot/MandelbrotReadout.h"
#include "plot/PlotRulers.h"

FrameRulers mandelbrotRulers(const MandelbrotViewport& viewport, LONG width, LONG height)
{
    const AxisScale columns{width, AxisMapping::Sampled,
                            [&viewport](std::int32_t p) { return mandelbrotPlace(viewport, p, 0).a; }};
    const AxisScale rows{height, AxisMapping::Sampled,
                         [&viewport](std::int32_t p) { return mandelbrotPlace(viewport, 0, p).b; }};
    return FrameRulers{rulerAxis("a", axisTicks(columns, kColumnTickSpacing)),
                       rulerAxis("b", axisTicks(rows, kRowTickSpacing))};
}
