/*
 * Turns a pel of the construction into the lower edges of its x and y intervals and prints them
 * with the decimals one pel resolves.
 */
#include "calc/construction/ConstructionReadout.h"

#include "calc/common/PixelConversion.h"
#include "calc/common/ReadoutText.h"

namespace {

// The least v at pel P of a side of SIDE pels.
long double edgeOnSide(std::int32_t side, std::int32_t p)
{
    const auto n = static_cast<long double>(side);
    // The quotient is rounded and may truncate into the pel below, so lowerEdge corrects it
    // against toPixel itself.
    return lowerEdge(static_cast<long double>(p) / n, p, [n](long double v) { return toPixel(n * v); });
}

}  // namespace

ConstructionPlace constructionPlace(std::int32_t width, std::int32_t height, std::int32_t column, std::int32_t row)
{
    ConstructionPlace place;
    place.x = edgeOnSide(width, column);
    // At width 400 the step 0.0025 needs 3 decimals, so column 100 reads 0.250.
    place.xStep = 1.0L / static_cast<long double>(width);
    place.y = edgeOnSide(height, row);
    place.yStep = 1.0L / static_cast<long double>(height);
    return place;
}

std::string constructionReadout(std::int32_t width, std::int32_t height, std::int32_t column, std::int32_t row)
{
    const ConstructionPlace place = constructionPlace(width, height, column, row);
    return "x = " + readoutEdge(place.x, place.xStep) + "   y = " + readoutEdge(place.y, place.yStep);
}
