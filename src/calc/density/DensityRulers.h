// The rulers of an invariant density in the units of its status readout: x
// binned per column and, once counted, the density per row.
#pragma once

#include "platform/win/FrameRulers.h"
#include <cstdint>

#include "calc/density/InvariantDensityKernel.h"

// The rulers of a WIDTH × HEIGHT picture.
FrameRulers densityRulers(const InvariantDensityInput& input, std::int32_t maxCount, LONG width, LONG height);
