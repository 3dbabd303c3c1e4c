// Parameters of an invariant density, with their defaults, and the field
// table of dialog 1006 that shows and edits them.
#pragma once

#include <cstdint>

#include "calc/density/InvariantDensityKernel.h"
#include "dialogs/FieldTable.h"
#include "platform/win/WinTypes.h"

struct InvariantDensityParams {
    long double lambda = InvariantDensityInput{}.lambda;
    long double x0 = InvariantDensityInput{}.x0;
    std::int32_t resolutionX = 400;
    std::int32_t resolutionY = InvariantDensityInput{}.resolutionY;
    std::int32_t iterations = InvariantDensityInput{}.iterations;
    long double clipFrom = InvariantDensityInput{}.clipFrom;
    long double clipTo = InvariantDensityInput{}.clipTo;
    HWND dialogOwner = NULLHANDLE;
};

// Dialog 1006's fields.
const FieldTable<InvariantDensityParams>& invariantDensityFields();

// Dialog 1006 in edit mode: 1 for OK, 2 for Cancel.
LONG editInvariantDensityParams(InvariantDensityParams& params);
// Dialog 1006 read-only, with the caption as its title.
LONG showInvariantDensityParams(InvariantDensityParams& params, const char* caption);
