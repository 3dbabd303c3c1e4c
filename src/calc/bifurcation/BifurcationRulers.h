// The rulers of a bifurcation diagram in the units of its status readout:
// lambda sampled per column, x binned per row.
#pragma once

#include "platform/win/FrameRulers.h"
#include "calc/bifurcation/BifurcationKernel.h"

// The rulers of a WIDTH × HEIGHT picture.
FrameRulers bifurcationRulers(const BifurcationInput& input, LONG width, LONG height);
