// The rulers of a Mandelbrot picture in the units of its status readout: c
// = a + bi, a sampled per column and b per row; in a view past the reach of
// long double, computed from the bounds' exact texts as its readout is.
#pragma once

#include "platform/win/FrameRulers.h"
#include "calc/mandelbrot/DeepViewport.h"
#include "calc/mandelbrot/MandelbrotViewport.h"

// The rulers of a WIDTH × HEIGHT picture.
FrameRulers mandelbrotRulers(const MandelbrotViewport& viewport, LONG width, LONG height);

// The rulers of a view with exact texts: as above where long double
// resolves it (needsDeepCounting is false), otherwise from the texts.
FrameRulers mandelbrotRulers(const DeepViewport& view, const MandelbrotViewport& viewport, LONG width, LONG height);
