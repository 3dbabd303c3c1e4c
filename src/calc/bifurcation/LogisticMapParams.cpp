/*
 * Binds the record's members to the dialog's controls in one field table, which the edit and the
 * read-only dialog both use. A field added to the table therefore appears in both.
 */
#include "calc/bifurcation/LogisticMapParams.h"

#include "dialogs/StandardBounds.h"
#include "dialogs/ParameterDialog.h"
#include "resources/dlg.h"

const FieldTable<LogisticMapParams>& logisticMapFields()
{
    using P = LogisticMapParams;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const FieldTable<P> table{
        IDD_LOGISTIC_MAP,
        {
            realField("lambdaMin", IDC_LM_LAMBDA_MIN, LAMBDA_MIN_BOUNDS, &P::lambdaMin),
            realField("lambdaMax", IDC_LM_LAMBDA_MAX, LAMBDA_MAX_BOUNDS, &P::lambdaMax),
            integerField("resolutionX", IDC_LM_RESOLUTION_X, RESOLUTION_BOUNDS, &P::resolutionX),
            integerField("resolutionY", IDC_LM_RESOLUTION_Y, RESOLUTION_BOUNDS, &P::resolutionY),
            integerField("transientIterations", IDC_LM_TRANSIENT, ITERATION_BOUNDS, &P::transientIterations),
            integerField("plotIterations", IDC_LM_PLOT_ITERATIONS, ITERATION_BOUNDS, &P::plotIterations),
            realField("clipFrom", IDC_LM_CLIP_FROM, UNIT_BOUNDS, &P::clipFrom),
            realField("clipTo", IDC_LM_CLIP_TO, UNIT_BOUNDS, &P::clipTo),
        },
        8,
        &P::dialogOwner,
        {},
        nullptr,
        "lambdaMin below lambdaMax and clipFrom below clipTo",
    };
    return table;
}

// Works on the caller's own record, not a copy, so confirmed values arrive in params.
LONG editLogisticMapParams(LogisticMapParams& params)
{
    return runParameterDialog(logisticMapFields(), params, DialogMode::Edit);
}

// Differs from editing only in the mode and the caption passed along.
LONG showLogisticMapParams(LogisticMapParams& params, const char* caption)
{
    return runParameterDialog(logisticMapFields(), params, DialogMode::ReadOnly, caption);
}
