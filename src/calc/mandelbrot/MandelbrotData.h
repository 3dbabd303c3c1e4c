// The numbers behind a Mandelbrot picture: for each pixel, x and y in the
// picture's coordinates (y counted from the bottom) and the count the
// picture was drawn from, as the boundary scan stored or filled it.
#pragma once

#include <cstdio>

#include "calc/mandelbrot/DeepViewport.h"
#include "calc/mandelbrot/MandelbrotColours.h"
#include "calc/mandelbrot/MandelbrotViewport.h"

// Writes the table "x,y,count", row by row from the bottom; false when the
// file fails or there is no memory for the count map.
bool writeMandelbrotData(const MandelbrotViewport& viewport, ColourMode mode, std::FILE* file);
// The same for a view with exact texts: counted by perturbation where
// needsDeepCounting says so, as the window counts it; as above otherwise.
bool writeMandelbrotData(const DeepViewport& view, const MandelbrotViewport& viewport, ColourMode mode,
                         std::FILE* file);
