/*
 * Turns values of the unit interval into pixels for an iterate's curve, the diagonal and the
 * cobweb. Curve and cobweb points share the truncation in scaled, so equal values land on the same
 * row in both. The curve and the diagonal depend on their arguments alone, whereas cobwebStep also
 * moves the orbit it is given on by one iterate.
 */
#include "calc/construction/GraphicConstructionKernel.h"

#include "calc/common/LogisticMap.h"
#include "calc/common/PixelConversion.h"

namespace {

std::int32_t scaled(std::int32_t side, long double v)
{
    return toPixel(static_cast<long double>(side) * v);
}

} // namespace

void iterateCurvePoints(long double lambda, std::int32_t width, std::int32_t height, std::int32_t n,
                        std::vector<PixelPoint>& points)
{
    // A width of 0 or less empties the list, and the loop below then does not run.
    points.resize(width > 0 ? static_cast<std::size_t>(width) : 0);
    const long double step = 1.0L / static_cast<long double>(width);
    long double x = 0.0L;
    for (std::int32_t px = 0; px < width; ++px) {
        long double v = x;
        for (std::int32_t i = 0; i < n; ++i)
            v = logisticStep(lambda, v);
        points[static_cast<std::size_t>(px)] = PixelPoint{px, scaled(height, v)};
        x = x + step;
    }
}

PixelSegment diagonalSegment(std::int32_t width, std::int32_t height)
{
    return PixelSegment{{0, 0}, {width, height}};
}

CobwebSegments cobwebStep(long double lambda, std::int32_t width, std::int32_t height, StartValue& value)
{
    const long double p = value.previous;
    const long double c = value.current;
    const long double next = logisticStep(lambda, c);
    const PixelPoint onDiagonal{scaled(width, c), scaled(height, c)};
    // The horizontal segment starts at (previous, current), which lies on the graph because
    // current is f(previous); for a new orbit both are equal and it shrinks to a point. With
    // lambda 4, a 400 × 400 picture and both values 0.25, next is 0.75 and the vertical runs from
    // (100, 300) to (100, 100).
    CobwebSegments segments{
        PixelSegment{{scaled(width, p), scaled(height, c)}, onDiagonal},
        PixelSegment{{scaled(width, c), scaled(height, next)}, onDiagonal},
    };
    value.previous = c;
    value.current = next;
    ++value.steps;
    return segments;
}
