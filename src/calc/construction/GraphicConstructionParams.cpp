/*
 * Binds each control of the dialog to its bounds and its record member in one table, which editing
 * and read-only display both use, so a new parameter needs only one entry here.
 */
#include "calc/construction/GraphicConstructionParams.h"

#include "dialogs/RecordDialog.h"
#include "dialogs/StandardBounds.h"
#include "resources/dlg.h"

const FieldTable<GraphicConstructionParams>& graphicConstructionFields()
{
    using P = GraphicConstructionParams;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const FieldTable<P> table{
        IDD_GRAPHIC_CONSTRUCTION,
        {
            realField("lambda", IDC_GC_LAMBDA, LAMBDA_CLOSED, &P::lambda),
            integerField("resolutionX", IDC_GC_RESOLUTION_X, RESOLUTION_CLOSED, &P::resolutionX),
            integerField("resolutionY", IDC_GC_RESOLUTION_Y, RESOLUTION_CLOSED, &P::resolutionY),
        },
        0,
        &P::dialogOwner,
    };
    return table;
}

LONG editGraphicConstructionParams(GraphicConstructionParams& params)
{
    return runRecordDialog(graphicConstructionFields(), params, DialogMode::Edit);
}

LONG showGraphicConstructionParams(GraphicConstructionParams& params, const char* caption)
{
    // Read-only mode still takes the record by non-const reference, because it shares the runner
    // with edit mode.
    return runRecordDialog(graphicConstructionFields(), params, DialogMode::ReadOnly, caption);
}
