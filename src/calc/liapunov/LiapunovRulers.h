// The rulers of a Liapunov exponent plot in the units of its status
// readout: lambda sampled per column, L binned per row.
#pragma once

#include "platform/win/FrameRulers.h"
#include "calc/liapunov/LiapunovKernel.h"

// The rulers of a WIDTH × HEIGHT picture.
FrameRulers liapunovRulers(const LiapunovInput& input, LONG width, LONG height);
