// Mandelbrot escape counts of a deep view by their definition, every pixel
// iterated at the view's precision with MPFR directly: the brute force
// that the perturbation counts are compared with. Also views around a
// centre given to many digits.
#pragma once

#include "calc/mandelbrot/DeepViewport.h"
#include "calc/mandelbrot/EscapeCount.h"

#include <mpfr.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// mpfr_t with its own lifetime.
struct Mpfr {
    explicit Mpfr(long precision) { mpfr_init2(v, precision); }
    ~Mpfr() { mpfr_clear(v); }
    Mpfr(const Mpfr&) = delete;
    Mpfr& operator=(const Mpfr&) = delete;
    mpfr_t v;
};

// Called with a pixel (x, y) and its c = a + ib.
using PixelVisit = std::function<void(std::int32_t x, std::int32_t y, mpfr_srcptr a, mpfr_srcptr b)>;

// Visits the pixels of rows first, first + step, … in order, each row from
// x = 0: c = (xMin + dx·x) + i(yMin + dy·y), dx = (xMax − xMin) / (W − 1),
// dy likewise, all at `precision` bits.
void forEachPixel(const DeepViewport& view, long precision, const PixelVisit& visit, std::int32_t first = 0,
                  std::int32_t step = 1);

// Every pixel's count, row 0 (bottom) first: c = (xMin + dx·x) +
// i(yMin + dy·y), dx = (xMax − xMin) / (W − 1), dy likewise, and the
// iteration of escapeCount, all at `precision` bits; rows shared out among
// `threads` threads.
std::vector<IterationCount> bruteForceCounts(const DeepViewport& view, long precision, std::int32_t threads = 1);

// A square view of side `width` (a decimal text) around centre + offset·width
// in both directions, with its bounds written to the digits they need.
DeepViewport viewAround(mpfr_srcptr centreRe, mpfr_srcptr centreIm, const std::string& width, double offset,
                        std::int32_t side, std::int32_t iterations);
// viewAround of a centre given as decimal texts, read at `precision` bits.
DeepViewport viewAroundTexts(const char* centreRe, const char* centreIm, const std::string& width, double offset,
                             std::int32_t side, std::int32_t iterations, long precision);

// Bits the brute force computes a view of width `width` (a decimal text
// "ne-d") with: every digit of the width and 128 more.
long bruteForcePrecision(const std::string& width);

// A square view of `side` pixels and width `width` around a centre given
// as decimal text, shifted by `offset` widths in both directions.
struct DeepCase {
    const char* name;
    const char* centreRe;
    const char* centreIm;
    std::string width;
    double offset;
    std::int32_t side;
    std::int32_t iterations;
};

// The case's view, its centre read at bruteForcePrecision bits.
DeepViewport viewOf(const DeepCase& c);

// How two count pictures of the same view differ.
struct CountAgreement {
    double sameCount = 0.0; // share of pixels with equal counts
    double sameInside = 0.0; // share equally inside (the limit) or outside
    std::size_t distinctCounts = 0;
};
CountAgreement compareCounts(const std::vector<IterationCount>& a, const std::vector<IterationCount>& b,
                             std::int32_t iterations);
