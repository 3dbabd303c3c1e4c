/*
 * Makes the choice of counter once, while the object is built, so that later calls only dispatch
 * on the stored variant. When the chosen way fails, the result is empty and the other way is not
 * tried.
 */
#include "calc/mandelbrot/ViewPixelCount.h"

std::optional<ViewPixelCount> ViewPixelCount::of(const DeepViewport& view, const StopTest& stop)
{
    if (needsDeepCounting(view)) {
        std::optional<PerturbationCount> deep = PerturbationCount::of(view, Skipping::On, stop);
        if (!deep) {
            return std::nullopt;
        }
        return ViewPixelCount(std::move(*deep));
    }
    const std::optional<MandelbrotViewport> eighty = eightyBitViewport(view);
    if (!eighty || checkViewport(*eighty) != ViewportCheck::Valid) {
        return std::nullopt;
    }
    // The pixel steps of the boundary scan's preparation.
    const MandelbrotViewport& v = *eighty;
    // Dividing by width − 1 lets the columns span both edges: from 0 to 2 with width 5 the step is
    // 0.5.
    const long double dx = (v.xMax - v.xMin) / static_cast<long double>(v.width - 1);
    const long double dy = (v.yMax - v.yMin) / static_cast<long double>(v.height - 1);
    return ViewPixelCount(PixelEscapeCount{v.xMin, v.yMin, dx, dy, v.iterations});
}
