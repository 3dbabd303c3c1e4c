// The rulers of a power spectrum in the units of its status readout: the
// frequency index k per column and, once scaled, the power per row.
#pragma once

#include "platform/win/FrameRulers.h"
#include "calc/spectrum/PowerSpectrumKernel.h"

// The rulers of a WIDTH × HEIGHT picture.
FrameRulers spectrumRulers(const PowerSpectrumInput& input, const SpectrumScaling& scaling, LONG width, LONG height);
