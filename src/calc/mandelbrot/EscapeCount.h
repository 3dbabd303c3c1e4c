// The escape-time count of the Mandelbrot iteration z → z² + c, in extended
// precision and in the order of operations the picture is defined by.
// Inline: it is the scan's inner loop.
#pragma once

#include <cstdint>

// Iteration counts as the count map stores them. Every count is at most the
// (positive, 32-bit) iteration limit, so it never reaches the marker of a
// cell not yet computed.
using IterationCount = std::uint32_t;

// The number of steps z → z² + c, from z = c = a + ib, before |z|² > 4, at
// most `iterations`. The first test is made on z = c itself, so |c|² > 4
// gives 0. The test reads "stay while 4 ≥ |z|²": |z|² exactly 4 stays, and a
// |z|² that does not compare (NaN) leaves.
inline IterationCount escapeCount(long double a, long double b, std::int32_t iterations)
{
    long double re = a;
    long double im = b;
    std::int32_t n = 0;
    for (;;) {
        const long double re2 = re * re;
        const long double im2 = im * im;
        const long double s = re2 + im2;
        if (!(4.0L >= s)) {
            return static_cast<IterationCount>(n);
        }
        im = (2.0L * re) * im + b;
        re = (re2 - im2) + a;
        ++n;
        if (n >= iterations) {
            return static_cast<IterationCount>(n);
        }
    }
}

// The count of pixel (x, y) of a picture: c = (xMin + dx·x) + i(yMin + dy·y).
struct PixelEscapeCount {
    long double xMin = 0.0L;
    long double yMin = 0.0L;
    long double dx = 0.0L;
    long double dy = 0.0L;
    std::int32_t iterations = 0;

    IterationCount operator()(std::int32_t x, std::int32_t y) const
    {
        return escapeCount(xMin + dx * static_cast<long double>(x), yMin + dy * static_cast<long double>(y),
                           iterations);
    }
};
