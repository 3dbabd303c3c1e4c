// Parameters of a bifurcation diagram, with their defaults, and the field
// table of dialog 10000 that shows and edits them.
#pragma once

#include <cstdint>

#include "calc/bifurcation/BifurcationKernel.h"
#include "calc/bifurcation/BifurcationVisits.h"
#include "dialogs/FieldTable.h"
#include "platform/win/WinTypes.h"

struct LogisticMapParams {
    long double lambdaMin = bifurcation_defaults::lambdaMin;
    long double lambdaMax = bifurcation_defaults::lambdaMax;
    std::int32_t resolutionX = bifurcation_defaults::resolutionX;
    std::int32_t resolutionY = bifurcation_defaults::resolutionY;
    std::int32_t transientIterations = bifurcation_defaults::transientIterations;
    std::int32_t plotIterations = bifurcation_defaults::plotIterations;
    long double clipFrom = bifurcation_defaults::clipFrom;
    long double clipTo = bifurcation_defaults::clipTo;
    // Not in the dialog: the popup's "Shade by density" and the renderer's
    // shade=density set it.
    BifurcationShade shade = BifurcationShade::None;
    HWND dialogOwner = NULLHANDLE;
};

// Dialog 10000's fields.
const FieldTable<LogisticMapParams>& logisticMapFields();

// Dialog 10000 in edit mode: 1 for OK (the values written back), 2 for
// Cancel, -1 when the dialog could not be loaded.
LONG editLogisticMapParams(LogisticMapParams& params);
// Dialog 10000 read-only, with the caption as its title.
LONG showLogisticMapParams(LogisticMapParams& params, const char* caption);
