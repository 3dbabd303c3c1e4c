/*
 * Both axes take their values from bifurcationPlace, the function behind the status readout, so a
 * tick and the readout agree on the same pel.
 */
#include "calc/bifurcation/BifurcationRulers.h"

#include "calc/bifurcation/BifurcationReadout.h"
#include "calc/common/AxisTicks.h"
#include "plot/PlotRulers.h"

FrameRulers bifurcationRulers(const BifurcationInput& input, LONG width, LONG height)
{
    const BifurcationPlan plan = planBifurcation(input);
    const AxisScale columns{width, AxisMapping::Sampled,
                            [&plan](std::int32_t p) { return bifurcationPlace(plan, p, 0).lambda; }};
    // x is the row's lower edge, so Binned makes axisTicks extend the range one pel above the last
    // row.
    const AxisScale rows{height, AxisMapping::Binned,
                         [&plan](std::int32_t p) { return bifurcationPlace(plan, 0, p).x; }};
    return FrameRulers{rulerAxis("lambda", axisTicks(columns, kColumnTickSpacing)),
                       rulerAxis("x", axisTicks(rows, kRowTickSpacing))};
}
