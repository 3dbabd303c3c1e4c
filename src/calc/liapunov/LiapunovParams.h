// Parameters of a Liapunov exponent plot, with their defaults, and the
// field table of dialog 1003 that shows and edits them.
#pragma once

#include <cstdint>

#include "calc/liapunov/LiapunovKernel.h"
#include "dialogs/FieldTable.h"
#include "platform/win/WinTypes.h"

struct LiapunovParams {
    long double lambdaMin = liapunov_defaults::lambdaMin;
    long double lambdaMax = liapunov_defaults::lambdaMax;
    std::int32_t resolutionX = liapunov_defaults::resolutionX;
    std::int32_t resolutionY = liapunov_defaults::resolutionY;
    std::int32_t periodT = liapunov_defaults::periodT;
    long double clipFrom = liapunov_defaults::clipFrom;
    long double clipTo = liapunov_defaults::clipTo;
    HWND dialogOwner = NULLHANDLE;
};

// Dialog 1003's fields.
const FieldTable<LiapunovParams>& liapunovFields();

// Dialog 1003 in edit mode: 1 for OK (the values written back), 2 for
// Cancel, -1 when the dialog could not be loaded.
LONG editLiapunovParams(LiapunovParams& params);
// Dialog 1003 read-only, with the caption as its title.
LONG showLiapunovParams(LiapunovParams& params, const char* caption);
