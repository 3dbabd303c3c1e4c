/*
 * Binds the parameter record to its dialog through one field table, which gives each field its
 * name, control, accepted range and member. Editing and read-only display both run on that table,
 * so a field added there appears in both.
 */
#include "calc/autocorrelation/AutocorrelationParams.h"

#include "dialogs/RecordDialog.h"
#include "dialogs/StandardBounds.h"
#include "resources/dlg.h"

const FieldTable<AutocorrelationParams>& autocorrelationFields()
{
    using P = AutocorrelationParams;
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. A clip range such as 0.2 to 0.8 lies within the field bounds, yet the kernel
    // draws only for exactly 0 to 1. The correlation limit also bounds memory: 99000000 with a
    // width of 400 needs a series of 99000401 samples.
    static const FieldTable<P> table{
        IDD_AUTOCORRELATION,
        {
            realField("lambda", IDC_AC_LAMBDA, LAMBDA_CLOSED, &P::lambda),
            integerField("averagingIterations", IDC_AC_AVERAGING, closedRange(50.0L, 9900000.0L),
                         &P::averagingIterations),
            integerField("correlationIterations", IDC_AC_CORRELATION, closedRange(50.0L, 99000000.0L),
                         &P::correlationIterations),
            integerField("resolutionX", IDC_AC_RESOLUTION_X, RESOLUTION_CLOSED, &P::resolutionX),
            integerField("resolutionY", IDC_AC_RESOLUTION_Y, RESOLUTION_CLOSED, &P::resolutionY),
            realField("x0", IDC_AC_X0, UNIT_CLOSED, &P::x0),
            realField("clipFrom", IDC_AC_CLIP_FROM, UNIT_CLOSED, &P::clipFrom),
            realField("clipTo", IDC_AC_CLIP_TO, UNIT_CLOSED, &P::clipTo),
        },
        0,
        &P::dialogOwner,
        {},
        clipRangeOrdered<P>,
        "clipFrom below clipTo",
        clipRangeRefusal<P>,
    };
    return table;
}

LONG editAutocorrelationParams(AutocorrelationParams& params)
{
    return runRecordDialog(autocorrelationFields(), params, DialogMode::Edit);
}

LONG showAutocorrelationParams(AutocorrelationParams& params, const char* caption)
{
    return runRecordDialog(autocorrelationFields(), params, DialogMode::ReadOnly, caption);
}
