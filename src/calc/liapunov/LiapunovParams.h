// Parameters of a Liapunov exponent plot, with their defaults.
#pragma once

#include <cstdint>

#include "platform/win/WinTypes.h"

struct LiapunovParams {
    long double lambdaMin = 1.0L;
    long double lambdaMax = 4.0L;
    std::int32_t resolutionX = 400;
    std::int32_t resolutionY = 400;
    std::int32_t periodT = 2500;
    long double clipFrom = -5.0L;
    long double clipTo = 1.0L;
    HWND dialogOwner = NULLHANDLE;
};
