/*
 * Turns a picture column and row back into the x and density they stand for, by inverting the
 * kernel's bin and row rules. densityReadout rebuilds the plan from the input, densityPlace finds
 * the lower edges and step sizes, and the text is formed from those.
 */
#include "calc/density/DensityReadout.h"

#include "calc/common/PixelConversion.h"
#include "calc/common/ReadoutText.h"

// Bins are trunc(floor((x − clipFrom) / binWidth)); rows trunc(count × s)
// with s = H / maxCount rounded to a float.
DensityPlace densityPlace(const InvariantDensityPlan& plan, std::int32_t maxCount, std::int32_t column,
                          std::int32_t row)
{
    const long double clipFrom = plan.input.clipFrom;
    const long double binWidth = plan.input.binWidth;
    // Must stay the same formula as in densityBin, or the readout would name the x of another
    // column.
    auto binOf = [&](long double x) { return toPixel(std::floor((x - clipFrom) / binWidth)); };
    DensityPlace place;
    place.x = lowerEdge(clipFrom + static_cast<long double>(column) * binWidth, column, binOf);
    place.xStep = binWidth;
    // A maxCount of 0 would make the scale a division by zero, so density stays empty.
    if (maxCount <= 0)
        return place;
    const auto scale = static_cast<long double>(densityScale(plan, maxCount));
    auto rowOf = [scale](long double count) { return toPixel(count * scale); };
    const long double count = lowerEdge(static_cast<long double>(row) / scale, row, rowOf);
    // Iterates outside the clip interval still count in this divisor. With N = 9999 and binWidth
    // 0.0025 it is 25, so a count of 50 reads as density 2.
    const long double perDensity = (static_cast<long double>(plan.input.iterations) + 1.0L) * binWidth;
    place.density = count / perDensity;
    place.densityStep = 1.0L / scale / perDensity;
    return place;
}

std::string densityReadout(const InvariantDensityInput& input, std::int32_t maxCount, std::int32_t column,
                           std::int32_t row)
{
    const DensityPlace place = densityPlace(planInvariantDensity(input), maxCount, column, row);
    std::string text = "x = " + readoutEdge(place.x, place.xStep);
    if (place.density)
        text += "   density = " + readoutEdge(*place.density, place.densityStep);
    return text;
}
