/*
 * Builds both rulers by asking densityPlace for the value at a column or row, so that they match
 * the status readout.
 */
#include "calc/density/DensityRulers.h"

#include "calc/common/AxisTicks.h"
#include "calc/density/DensityReadout.h"
#include "plot/PlotRulers.h"

// The density's rows only once the orbit is counted, as the readout.
FrameRulers densityRulers(const InvariantDensityInput& input, std::int32_t maxCount, LONG width, LONG height)
{
    const InvariantDensityPlan plan = planInvariantDensity(input);
    const AxisScale columns{width, AxisMapping::Binned,
                            [&](std::int32_t p) { return densityPlace(plan, maxCount, p, 0).x; }};
    FrameRulers rulers{rulerAxis("x", axisTicks(columns, kColumnTickSpacing)), RulerAxis{"density", {}}};
    // Pel (0, 0) serves as a probe: without a density there, the vertical ruler keeps its name but
    // gets no ticks.
    if (!densityPlace(plan, maxCount, 0, 0).density)
        return rulers;
    // The probe has already found a density, so the 0 in value_or is only a fallback.
    const AxisScale rows{height, AxisMapping::Binned,
                         [&](std::int32_t p) { return densityPlace(plan, maxCount, 0, p).density.value_or(0.0L); }};
    rulers.vertical = rulerAxis("density", axisTicks(rows, kRowTickSpacing));
    return rulers;
}
