// Mandelbrot escape counts of a deep view by their definition, every pixel
// iterated at the view's precision with MPFR directly: the brute force
// that the perturbation counts are compared with. Also views around a
// centre given to many digits.
#pragma once

#include "calc/mandelbrot/DeepViewport.h"
#include "calc/mandelbrot/EscapeCount.h"

#include <mpfr.h>

#include <cstdint>
#include <string>
#include <vector>

// Every pixel's count, row 0 (bottom) first: c = (xMin + dx·x) +
// i(yMin + dy·y), dx = (xMax − xMin) / (W − 1), dy likewise, and the
// iteration of escapeCount, all at `precision` bits; rows shared out among
// `threads` threads.
std::vector<IterationCount> bruteForceCounts(const DeepViewport& view, long precision, std::int32_t threads = 1);

// A square view of side `width` (a decimal text) around centre + offset·width
// in both directions, with its bounds written to the digits they need.
DeepViewport viewAround(mpfr_srcptr centreRe, mpfr_srcptr centreIm, const std::string& width, double offset,
                        std::int32_t side, std::int32_t iterations);

// How two count pictures of the same view differ.
struct CountAgreement {
    double sameCount = 0.0; // share of pixels with equal counts
    double sameInside = 0.0; // share equally inside (the limit) or outside
    std::size_t distinctCounts = 0;
};
CountAgreement compareCounts(const std::vector<IterationCount>& a, const std::vector<IterationCount>& b,
                             std::int32_t iterations);
