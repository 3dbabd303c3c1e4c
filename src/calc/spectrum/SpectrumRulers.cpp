/*
 * Derives both axes from spectrumPlace, the mapping behind the status readout, so that ticks and
 * readout follow the same values.
 */
#include "calc/spectrum/SpectrumRulers.h"

#include "calc/common/AxisTicks.h"
#include "calc/spectrum/SpectrumReadout.h"
#include "plot/PlotRulers.h"

// The power's rows only once the powers are scaled, as the readout; a
// logarithmic scale has its ticks at powers of ten.
FrameRulers spectrumRulers(const PowerSpectrumInput& input, const SpectrumScaling& scaling, LONG width, LONG height)
{
    const PowerSpectrumPlan plan = planPowerSpectrum(input);
    // Only k is read here, and it belongs to the column, so row 0 serves for every column.
    const AxisScale columns{width, AxisMapping::Binned,
                            [&](std::int32_t p) { return spectrumPlace(plan, scaling, p, 0).k; }};
    FrameRulers rulers{rulerAxis("k", axisTicks(columns, kColumnTickSpacing)), RulerAxis{"power", {}}};
    // One pel is enough to learn whether the scaling yields powers; if not, the vertical axis
    // keeps its name but has no ticks.
    if (!spectrumPlace(plan, scaling, 0, 0).power)
        return rulers;
    const AxisScale rows{height, AxisMapping::Binned,
                         [&](std::int32_t p) { return spectrumPlace(plan, scaling, 0, p).power.value_or(0.0L); }};
    rulers.vertical = rulerAxis("power",
                                scaling.drawing == SpectrumDrawing::Logarithmic ? logAxisTicks(rows, kRowTickSpacing)
                                                                                : axisTicks(rows, kRowTickSpacing));
    return rulers;
}
