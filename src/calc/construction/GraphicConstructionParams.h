// Parameters of a graphic construction, with their defaults, and the field
// table of dialog 1 that shows and edits them.
#pragma once

#include <cstdint>

#include "dialogs/FieldTable.h"
#include "platform/win/WinTypes.h"

struct GraphicConstructionParams {
    long double lambda = 4.0L;
    std::int32_t resolutionX = 400;
    std::int32_t resolutionY = 400;
    HWND dialogOwner = NULLHANDLE;
};

// Dialog 1's fields.
const FieldTable<GraphicConstructionParams>& graphicConstructionFields();

// Dialog 1 in edit mode: 1 for OK, 2 for Cancel.
LONG editGraphicConstructionParams(GraphicConstructionParams& params);
// Dialog 1 read-only, with the caption as its title.
LONG showGraphicConstructionParams(GraphicConstructionParams& params, const char* caption);
