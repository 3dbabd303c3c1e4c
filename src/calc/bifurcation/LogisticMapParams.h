// Parameters of a bifurcation diagram, with their defaults.
#pragma once

#include <cstdint>

#include "platform/win/WinTypes.h"

struct LogisticMapParams {
    long double lambdaMin = 1.0L;
    long double lambdaMax = 4.0L;
    std::int32_t resolutionX = 200;
    std::int32_t resolutionY = 200;
    std::int32_t transientIterations = 200;
    std::int32_t plotIterations = 200;
    long double clipFrom = 0.0L;
    long double clipTo = 1.0L;
    HWND dialogOwner = NULLHANDLE;
};
