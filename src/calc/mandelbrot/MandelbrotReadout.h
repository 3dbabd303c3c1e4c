// The status line's readout of a Mandelbrot pel: the corner c = a + bi that
// a zoom box starting at the pel takes, written with the digits the zoom's
// dialog shows for it.
#pragma once

#include <cstdint>
#include <string>

#include "calc/mandelbrot/DeepViewport.h"
#include "calc/mandelbrot/MandelbrotViewport.h"

struct MandelbrotPlace {
    long double a = 0.0L; // xMin + (x / W)·(xMax − xMin), as the zoom has it
    long double b = 0.0L; // yMin + (y / H)·(yMax − yMin)
    long double dx = 0.0L;
    long double dy = 0.0L;
};

// The place of pel (x, y): the zoom's corner for a box from that pel, and
// the steps dx = (xMax − xMin) / W and dy = (yMax − yMin) / H between pels.
MandelbrotPlace mandelbrotPlace(const MandelbrotViewport& viewport, std::int32_t x, std::int32_t y);

// "c = a + bi" (or "c = a - bi" for a negative b).
std::string mandelbrotReadout(const MandelbrotViewport& viewport, std::int32_t x, std::int32_t y);

// The readout of pel (x, y) of a view with exact texts: as above where
// long double resolves the view, otherwise the corner computed from the
// texts with the digits its step needs (pelCornerTexts).
std::string mandelbrotReadout(const DeepViewport& view, const MandelbrotViewport& viewport, std::int32_t x,
                              std::int32_t y);
