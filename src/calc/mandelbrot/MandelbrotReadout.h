// The status line's readout of a Mandelbrot pel: the point c = a + bi the
// pel was computed at.
#pragma once

#include <cstdint>
#include <string>

#include "calc/mandelbrot/MandelbrotViewport.h"

struct MandelbrotPlace {
    long double a = 0.0L; // xMin + dx·x
    long double b = 0.0L; // yMin + dy·y
    long double dx = 0.0L;
    long double dy = 0.0L;
};

// The place of pel (x, y): the scan's c, dx = (xMax − xMin) / (W − 1) and
// likewise dy.
MandelbrotPlace mandelbrotPlace(const MandelbrotViewport& viewport, std::int32_t x, std::int32_t y);

// "c = a + bi" (or "c = a - bi" for a negative b).
std::string mandelbrotReadout(const MandelbrotViewport& viewport, std::int32_t x, std::int32_t y);
