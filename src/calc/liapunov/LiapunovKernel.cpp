/*
 * Derives the picture's scale constants once, and turns the derivative product of a finished orbit
 * into an exponent and a row. The zero line and the points share one offset and scale, so a
 * product of magnitude 1 lands on the zero line.
 */
#include "calc/liapunov/LiapunovKernel.h"

#include "calc/common/PixelConversion.h"

#include <cmath>
#include <limits>

LiapunovPlan planLiapunov(const LiapunovInput& input)
{
    LiapunovPlan plan;
    plan.input = input;
    plan.width = pictureWidthFor(input.lambdaMin, input.lambdaMax, input.lambdaStep);
    plan.height = input.resolutionY;
    plan.invT = 1.0L / static_cast<long double>(input.periodT);
    // The clip limits matter only by their difference: -6 to 2 and -4 to 4 both give span 8 and
    // offset 4, and at H = 400 scale 50 and zero row 200.
    plan.span = input.clipTo - input.clipFrom;
    plan.yScale = static_cast<long double>(input.resolutionY) / plan.span;
    plan.yOffset = plan.span / 2.0L;
    plan.zeroRow = toPixel(plan.yOffset * plan.yScale);
    return plan;
}

// The product can be negative, since 1 − 2x changes sign at x = 0.5, so the logarithm is taken of
// its magnitude.
LiapunovColumn estimateFromProduct(const LiapunovPlan& plan, long double product)
{
    // The runtime's logarithm answers a zero or subnormal argument with the
    // largest negative extended value, so such a column lands on row 0.
    const long double magnitude = std::fabs(product);
    const long double logarithm = magnitude < std::numeric_limits<long double>::min()
                                      ? -std::numeric_limits<long double>::max()
                                      : std::log(magnitude);
    const long double exponent = logarithm * plan.invT;
    return LiapunovColumn{ColumnResult::Completed, exponent,
                          toPixel((exponent + plan.yOffset) * plan.yScale)};
}
