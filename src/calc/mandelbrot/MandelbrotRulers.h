// The rulers of a Mandelbrot picture in the units of its status readout: c
// = a + bi, a sampled per column and b per row.
#pragma once

#include "platform/win/FrameRulers.h"
#include "calc/mandelbrot/MandelbrotViewport.h"

// The rulers of a WIDTH × HEIGHT picture.
FrameRulers mandelbrotRulers(const MandelbrotViewport& viewport, LONG width, LONG height);
