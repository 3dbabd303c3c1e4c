/*
 * Maps a picture column and row back to a lambda and an exponent, using a plan rebuilt from the
 * input, and formats both as text.
 */
#include "calc/liapunov/LiapunovReadout.h"

#include "calc/common/LambdaColumn.h"
#include "calc/common/PixelConversion.h"
#include "calc/common/ReadoutText.h"

LiapunovPlace liapunovPlace(const LiapunovPlan& plan, std::int32_t column, std::int32_t row)
{
    // Must stay the same expression as in estimateFromProduct, or the readout would disagree with
    // the drawn points.
    auto rowOf = [&plan](long double exponent) { return toPixel((exponent + plan.yOffset) * plan.yScale); };
    LiapunovPlace place;
    place.lambda = lambdaOfColumn(plan.input.lambdaMin, plan.input.lambdaStep, column);
    place.lambdaStep = plan.input.lambdaStep;
    // With scale 50 and offset 4, row 250 gives 250 / 50 − 4 = 1.
    place.exponent = lowerEdge(static_cast<long double>(row) / plan.yScale - plan.yOffset, row, rowOf);
    place.exponentStep = 1.0L / plan.yScale;
    return place;
}

std::string liapunovReadout(const LiapunovInput& input, std::int32_t column, std::int32_t row)
{
    const LiapunovPlace place = liapunovPlace(planLiapunov(input), column, row);
    return "lambda = " + readoutSample(place.lambda, place.lambdaStep) + "   L = " +
           readoutEdge(place.exponent, place.exponentStep);
}
