/*
 * Builds both rulers by asking the status readout's own place function for the value at each pel,
 * so ticks and readout agree.
 */
#include "calc/autocorrelation/AutocorrelationRulers.h"

#include "calc/autocorrelation/AutocorrelationReadout.h"
#include "calc/common/AxisTicks.h"
#include "plot/PlotRulers.h"

FrameRulers autocorrelationRulers(const AutocorrelationInput& input, LONG width, LONG height)
{
    const AutocorrelationPlan plan = planAutocorrelation(input);
    // The plan is captured by reference, so neither scale may outlive this call.
    const AxisScale columns{width, AxisMapping::Sampled, [&plan](std::int32_t p) {
                                return static_cast<long double>(autocorrelationPlace(plan, p, 0).lag);
                            }};
    // A row covers a span of C: with half = 200, row 300 starts at C = 0.5 and spans 0.005.
    const AxisScale rows{height, AxisMapping::Binned,
                         [&plan](std::int32_t p) { return autocorrelationPlace(plan, 0, p).c; }};
    return FrameRulers{rulerAxis("lag", axisTicks(columns, kColumnTickSpacing)),
                       rulerAxis("C", axisTicks(rows, kRowTickSpacing))};
}
