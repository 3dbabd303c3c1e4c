// The rulers of a autocorrelation plot in the units of its status readout:
// the lag of each column, C binned per row.
#pragma once

#include "platform/win/FrameRulers.h"
#include "calc/autocorrelation/AutocorrelationKernel.h"

// The rulers of a WIDTH × HEIGHT picture.
FrameRulers autocorrelationRulers(const AutocorrelationInput& input, LONG width, LONG height);
