/*
 * Ties the parameters of a Liapunov plot to the controls of their dialog and runs that dialog to
 * edit or show them. Both entry points pass the same field table; only the mode and the caption
 * differ.
 */
#include "calc/liapunov/LiapunovParams.h"

#include "dialogs/StandardBounds.h"
#include "dialogs/ParameterDialog.h"
#include "resources/dlg.h"

// Dialog 1003 lists Cancel after the fifth field, so that the clip fields
// are items 6 and 7, which the OK item compares.
const FieldTable<LiapunovParams>& liapunovFields()
{
    using P = LiapunovParams;
    // Initialised on the first call only. Keep the order of the entries: the 5 after them counts
    // the fields before Cancel, so adding or moving a field shifts the item numbers of the clip
    // fields.
    static const FieldTable<P> table{
        IDD_LIAPUNOV,
        {
            realField("lambdaMin", IDC_LY_LAMBDA_MIN, LAMBDA_MIN_BOUNDS, &P::lambdaMin),
            realField("lambdaMax", IDC_LY_LAMBDA_MAX, LAMBDA_MAX_BOUNDS, &P::lambdaMax),
            integerField("resolutionX", IDC_LY_RESOLUTION_X, RESOLUTION_BOUNDS, &P::resolutionX),
            integerField("resolutionY", IDC_LY_RESOLUTION_Y, RESOLUTION_BOUNDS, &P::resolutionY),
            integerField("periodT", IDC_LY_PERIOD, ITERATION_BOUNDS, &P::periodT),
            realField("clipFrom", IDC_LY_CLIP_FROM, UNBOUNDED, &P::clipFrom),
            realField("clipTo", IDC_LY_CLIP_TO, UNBOUNDED, &P::clipTo),
        },
        5,
        &P::dialogOwner,
        {},
        nullptr,
        "lambdaMin below lambdaMax and clipFrom below clipTo",
    };
    return table;
}

LONG editLiapunovParams(LiapunovParams& params)
{
    return runParameterDialog(liapunovFields(), params, DialogMode::Edit);
}

LONG showLiapunovParams(LiapunovParams& params, const char* caption)
{
    return runParameterDialog(liapunovFields(), params, DialogMode::ReadOnly, caption);
}
