/*
 * Keeps the limit as an IterationCount, so SetOnly compares like types.
 */
#include "calc/mandelbrot/MandelbrotColours.h"

MandelbrotColours::MandelbrotColours(ColourMode mode, std::int32_t iterations)
    : mode_(mode), iterations_(static_cast<IterationCount>(iterations))
{
}
