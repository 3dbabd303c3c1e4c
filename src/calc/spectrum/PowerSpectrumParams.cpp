/*
 * Ties each control of the dialog to a member of the parameter record, with the bounds it accepts,
 * in one table. Editing and read-only display both run that table through the same record dialog,
 * so a field added to it appears in both. The table also carries the one check that spans several
 * fields and the text shown when it refuses.
 */
#include "calc/spectrum/PowerSpectrumParams.h"

#include "dialogs/RecordDialog.h"
#include "dialogs/StandardBounds.h"
#include "resources/dlg.h"

namespace {

// With both indices in this range their difference stays within ±999999, so the subtraction below
// cannot overflow.
constexpr FieldBounds COUNT = closedRange(0.0L, 999999.0L);

// OK needs fewer frequencies than orbit samples beyond the first.
bool fewerFrequenciesThanIterations(const PowerSpectrumParams& p)
{
    // With 1000 iterations, indices 1 to 1000 differ by 999 and pass, while 0 to 1000 is refused.
    // A kEnd below kStart gives a negative difference and passes too; the plan then has no
    // frequencies.
    return p.kEnd - p.kStart < p.iterations;
}

const char* frequenciesRefusal(const PowerSpectrumParams&)
{
    return "k_end - k_start must be below Iterationen";
}

} // namespace

const FieldTable<PowerSpectrumParams>& powerSpectrumFields()
{
    using P = PowerSpectrumParams;
    // Built at the first call and shared by every later one, hence handed out as const.
    static const FieldTable<P> table{
        IDD_POWER_SPECTRUM,
        {
            realField("lambda", IDC_PS_LAMBDA, LAMBDA_CLOSED, &P::lambda),
            integerField("iterations", IDC_PS_ITERATIONS, COUNT, &P::iterations),
            integerField("transientIterations", IDC_PS_TRANSIENT, COUNT, &P::transientIterations),
            integerField("kStart", IDC_PS_K_START, COUNT, &P::kStart),
            integerField("kEnd", IDC_PS_K_END, COUNT, &P::kEnd),
            integerField("resolutionX", IDC_PS_RESOLUTION_X, RESOLUTION_CLOSED, &P::resolutionX),
            integerField("resolutionY", IDC_PS_RESOLUTION_Y, RESOLUTION_CLOSED, &P::resolutionY),
            realField("x0", IDC_PS_X0, UNIT_CLOSED, &P::x0),
        },
        0,
        &P::dialogOwner,
        {{"logarithmic", IDC_PS_LOGARITHMIC, ButtonRole::OnFromZero, &P::logarithmic}},
        fewerFrequenciesThanIterations,
        "kEnd - kStart below iterations",
        frequenciesRefusal,
    };
    return table;
}

LONG editPowerSpectrumParams(PowerSpectrumParams& params)
{
    return runRecordDialog(powerSpectrumFields(), params, DialogMode::Edit);
}

LONG showPowerSpectrumParams(PowerSpectrumParams& params, const char* caption)
{
    return runRecordDialog(powerSpectrumFields(), params, DialogMode::ReadOnly, caption);
}
