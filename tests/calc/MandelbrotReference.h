// Mandelbrot escape counts by their definition, written independently of
// the program's kernel with std::complex in the same extended arithmetic:
// the brute force that pictures are compared with.
#pragma once

#include "calc/mandelbrot/EscapeCount.h"
#include "calc/mandelbrot/MandelbrotViewport.h"

#include <cstdint>
#include <vector>

// Iterates while |z|² ≤ 4, at most `limit` times.
IterationCount referenceCount(long double a, long double b, std::int32_t limit);

// Every pixel's count, row 0 (bottom) first, with
// c = (xMin + dx·x) + i(yMin + dy·y).
std::vector<IterationCount> referenceCounts(const MandelbrotViewport& viewport);
