// The running Mandelbrot calculation: its confirmed parameters.
#pragma once

#include <cstdint>

#include "calc/mandelbrot/DeepViewport.h"
#include "calc/mandelbrot/MandelbrotColours.h"
#include "calc/mandelbrot/MandelbrotViewport.h"
#include "calc/mandelbrot/SmoothColours.h"
#include "plot/CalculationJob.h"

// Whether every pixel is also drawn into the window while computing.
enum class LiveDrawing { Off, On };

struct MandelbrotJob : CalculationJob {
    MandelbrotViewport viewport;
    // The viewport's exact texts: counted by perturbation where
    // needsDeepCounting says so.
    DeepViewport exact;
    LiveDrawing drawWhileComputing = LiveDrawing::On;
    ColourMode colorMode = ColourMode::BlackWhite;
    SmoothPalette palette = SmoothPalette::Off;
};
