#include "calc/bifurcation/BifurcationReadout.h"

#include "calc/common/LambdaColumn.h"
#include "calc/common/PixelConversion.h"
#include "calc/common/ReadoutText.h"

// The row rule is the kernel's: trunc(x × H) unclipped, trunc((x − clipFrom)
// × H / (clipTo − clipFrom)) clipped; the edge is the least x it puts into
// the row.
BifurcationPlace bifurcationPlace(const BifurcationPlan& plan, std::int32_t column, std::int32_t row)
{
    const long double yScale = plan.yScale;
    const long double from = plan.variant == ClipVariant::Unclipped ? 0.0L : plan.input.clipFrom;
    auto rowOf = [&](long double x) {
        return plan.variant == ClipVariant::Unclipped ? toPixel(x * yScale) : toPixel((x - from) * yScale);
    };
    BifurcationPlace place;
    place.lambda = lambdaOfColumn(plan.input.lambdaMin, plan.input.lambdaStep, column);
    place.lambdaStep = plan.input.lambdaStep;
    place.x = lowerEdge(from + static_cast<long double>(row) / yScale, row, rowOf);
    place.xStep = 1.0L / yScale;
    return place;
}

std::string bifurcationReadout(const BifurcationInput& input, std::int32_t column, std::int32_t row)
{
    const BifurcationPlace place = bifurcationPlace(planBifurcation(input), column, row);
    return "lambda = " + readoutSample(place.lambda, place.lambdaStep) + "   x = " +
           readoutEdge(place.x, place.xStep);
}
