/*
 * Decides whether a viewport can be scanned and derives the viewport of a marked box. Both are
 * plain arithmetic on the values passed in, with no state kept.
 */
#include "calc/mandelbrot/MandelbrotViewport.h"

#include <cmath>

namespace {

bool isOrderedRange(long double from, long double to)
{
    // A NaN edge fails the comparison; isfinite then rejects an infinite edge and finite edges
    // whose difference overflows.
    return from < to && std::isfinite(to - from);
}

bool isPictureSide(std::int32_t side)
{
    return side >= kMinPictureSide && side <= kMaxPictureSide;
}

// from + (p / extent)·(to − from), the quotient of the two integers first.
long double zoomedEdge(long double from, long double to, std::int32_t p, std::int32_t extent)
{
    // The casts come before the division, since an integer quotient would be 0 for any p from 0 up
    // to extent − 1. For p = 100 of 400 on −2.5 … 1.5 the edge is −2.5 + 0.25 · 4 = −1.5.
    const long double fraction = static_cast<long double>(p) / static_cast<long double>(extent);
    return from + fraction * (to - from);
}

} // namespace

ViewportCheck checkViewport(const MandelbrotViewport& viewport)
{
    if (!isOrderedRange(viewport.xMin, viewport.xMax) || !isOrderedRange(viewport.yMin, viewport.yMax)) {
        return ViewportCheck::BadRange;
    }
    if (!isPictureSide(viewport.width) || !isPictureSide(viewport.height)) {
        return ViewportCheck::BadPictureSize;
    }
    if (viewport.iterations < kMinIterations) {
        return ViewportCheck::BadIterations;
    }
    return ViewportCheck::Valid;
}

MandelbrotViewport zoomViewport(const MandelbrotViewport& picture, const PixelBox& box)
{
    MandelbrotViewport zoomed;
    zoomed.xMin = zoomedEdge(picture.xMin, picture.xMax, box.x1, picture.width);
    zoomed.xMax = zoomedEdge(picture.xMin, picture.xMax, box.x2, picture.width);
    zoomed.yMin = zoomedEdge(picture.yMin, picture.yMax, box.y1, picture.height);
    zoomed.yMax = zoomedEdge(picture.yMin, picture.yMax, box.y2, picture.height);
    zoomed.iterations = picture.iterations;
    return zoomed;
}
