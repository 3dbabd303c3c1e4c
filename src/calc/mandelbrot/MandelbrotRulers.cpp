/*
 * Labels a picture's axes, a along the columns and b along the rows. Ticks come from sampling
 * mandelbrotPlace, so they agree with the readout's corners, or from the bounds' texts when
 * needsDeepCounting says long double is too coarse.
 */
#include "calc/mandelbrot/MandelbrotRulers.h"

#include "calc/common/AxisTicks.h"
#include "calc/mandelbrot/DeepAxisTicks.h"
#include "calc/mandelbrot/MandelbrotReadout.h"
#include "plot/PlotRulers.h"

FrameRulers mandelbrotRulers(const MandelbrotViewport& viewport, LONG width, LONG height)
{
    // Row 0 is passed because a depends on the column alone. With the default bounds and a
    // viewport 400 wide, pel 100 gives -2.5 + 0.25 · 4 = -1.5.
    const AxisScale columns{width, AxisMapping::Sampled,
                            [&viewport](std::int32_t p) { return mandelbrotPlace(viewport, p, 0).a; }};
    const AxisScale rows{height, AxisMapping::Sampled,
                         [&viewport](std::int32_t p) { return mandelbrotPlace(viewport, 0, p).b; }};
    return FrameRulers{rulerAxis("a", axisTicks(columns, kColumnTickSpacing)),
                       rulerAxis("b", axisTicks(rows, kRowTickSpacing))};
}

FrameRulers mandelbrotRulers(const DeepViewport& view, const MandelbrotViewport& viewport, LONG width, LONG height)
{
    if (!needsDeepCounting(view))
        return mandelbrotRulers(viewport, width, height);
    // Bits for the bounds' magnitude down to a pel, and as many again for
    // the multiples' rounding.
    const long precision = deepPrecisionBits(view) + 64;
    return FrameRulers{rulerAxis("a", deepAxisTicks(view.xMin, view.xMax, width, kColumnTickSpacing, precision)),
                       rulerAxis("b", deepAxisTicks(view.yMin, view.yMax, height, kRowTickSpacing, precision))};
}
