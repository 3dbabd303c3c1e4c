/*
 * Derives the diagram's size and vertical scale once, ahead of the column iterations.
 */
#include "calc/bifurcation/BifurcationKernel.h"

BifurcationPlan planBifurcation(const BifurcationInput& input)
{
    BifurcationPlan plan;
    plan.input = input;
    plan.width = pictureWidthFor(input.lambdaMin, input.lambdaMax, input.lambdaStep);
    plan.height = input.resolutionY;
    const long double height = input.resolutionY;
    if (input.clipFrom == 0.0L && input.clipTo == 1.0L) {
        plan.variant = ClipVariant::Unclipped;
        plan.yScale = height;
    } else {
        plan.variant = ClipVariant::Clipped;
        // Clipping to 0.25 … 0.75 at height 200 gives 400 rows per unit, so x = 0.5 lands on row
        // 100.
        plan.yScale = height / (input.clipTo - input.clipFrom);
    }
    return plan;
}
