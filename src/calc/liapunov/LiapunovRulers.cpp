/*
 * Builds both rulers of a Liapunov plot from liapunovPlace, which maps a pel to its lambda and
 * exponent.
 */
#include "calc/liapunov/LiapunovRulers.h"

#include "calc/common/AxisTicks.h"
#include "calc/liapunov/LiapunovReadout.h"
#include "plot/PlotRulers.h"

FrameRulers liapunovRulers(const LiapunovInput& input, LONG width, LONG height)
{
    const LiapunovPlan plan = planLiapunov(input);
    // Lambda depends on the column alone, so row 0 serves. Both scales refer to the local plan and
    // must not outlive this call.
    const AxisScale columns{width, AxisMapping::Sampled,
                            [&plan](std::int32_t p) { return liapunovPlace(plan, p, 0).lambda; }};
    const AxisScale rows{height, AxisMapping::Binned,
                         [&plan](std::int32_t p) { return liapunovPlace(plan, 0, p).exponent; }};
    return FrameRulers{rulerAxis("lambda", axisTicks(columns, kColumnTickSpacing)),
                       rulerAxis("L", axisTicks(rows, kRowTickSpacing))};
}
