/*
 * Derives the picture size from the input, then maps an iterate to its counter and a count to its
 * row. The plan comes first, since the bin and the scale are computed from it.
 */
#include "calc/density/InvariantDensityKernel.h"

#include "calc/common/LambdaSweep.h"
#include "calc/common/PixelConversion.h"

InvariantDensityPlan planInvariantDensity(const InvariantDensityInput& input)
{
    InvariantDensityPlan plan;
    plan.input = input;
    // The same rule as the width of a lambda sweep, over the x interval.
    plan.width = pictureWidthFor(input.clipFrom, input.clipTo, input.binWidth);
    plan.height = input.resolutionY;
    return plan;
}

std::size_t histogramLength(const InvariantDensityPlan& plan)
{
    // A negative width must not reach the unsigned cast, where -2 would become a huge length.
    return plan.width < 0 ? 1 : static_cast<std::size_t>(plan.width) + 1;
}

std::optional<std::int32_t> densityBin(const InvariantDensityPlan& plan, long double x)
{
    const long double clipFrom = plan.input.clipFrom;
    // Written as a negated test so that a NaN, which fails both comparisons, is rejected as well.
    if (!(clipFrom <= x && x <= plan.input.clipTo)) {
        return std::nullopt;
    }
    return toPixel(std::floor((x - clipFrom) / plan.input.binWidth));
}

float densityScale(const InvariantDensityPlan& plan, std::int32_t maxCount)
{
    // maxCount must not be 0. With H = 400 and maxCount = 160 the scale is 2.5, and a count of 3
    // then gives 7.5, which is row 7.
    return static_cast<float>(static_cast<long double>(plan.height) / static_cast<long double>(maxCount));
}

std::int32_t densityRow(float scale, std::int32_t count)
{
    return toPixel(static_cast<long double>(count) * static_cast<long double>(scale));
}
