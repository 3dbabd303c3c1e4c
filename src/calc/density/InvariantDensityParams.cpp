/*
 * Describes the invariant density parameters once, as a table that ties each dialog control to a
 * record member and its bounds, and runs the record dialog from it. Editing and read-only display
 * pass the same table, so both work on the same fields. Its last entries add a rule across two
 * fields, the order of clipFrom and clipTo.
 */
#include "calc/density/InvariantDensityParams.h"

#include "dialogs/RecordDialog.h"
#include "dialogs/StandardBounds.h"
#include "resources/dlg.h"

const FieldTable<InvariantDensityParams>& invariantDensityFields()
{
    using P = InvariantDensityParams;
    // Built on the first call and shared by reference afterwards. It holds member pointers, not
    // values, so one table serves different records.
    static const FieldTable<P> table{
        IDD_INVARIANT_DENSITY,
        {
            realField("lambda", IDC_ID_LAMBDA, LAMBDA_CLOSED, &P::lambda),
            integerField("resolutionX", IDC_ID_RESOLUTION_X, RESOLUTION_CLOSED, &P::resolutionX),
            integerField("resolutionY", IDC_ID_RESOLUTION_Y, RESOLUTION_CLOSED, &P::resolutionY),
            integerField("iterations", IDC_ID_ITERATIONS, closedRange(50.0L, 215752192.0L), &P::iterations),
            realField("x0", IDC_ID_X0, UNIT_CLOSED, &P::x0),
            realField("clipFrom", IDC_ID_CLIP_FROM, UNIT_CLOSED, &P::clipFrom),
            realField("clipTo", IDC_ID_CLIP_TO, UNIT_CLOSED, &P::clipTo),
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

LONG editInvariantDensityParams(InvariantDensityParams& params)
{
    return runRecordDialog(invariantDensityFields(), params, DialogMode::Edit);
}

LONG showInvariantDensityParams(InvariantDensityParams& params, const char* caption)
{
    return runRecordDialog(invariantDensityFields(), params, DialogMode::ReadOnly, caption);
}
