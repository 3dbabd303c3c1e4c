/*
 * Computes escape counts in plain std::complex arithmetic, one point at a time, and gathers them
 * row by row, so pixel (x, y) is at y × width + x.
 */
#include "MandelbrotReference.h"

#include <complex>

IterationCount referenceCount(long double a, long double b, std::int32_t limit)
{
    const std::complex<long double> c(a, b);
    // Starting at c rather than 0 means that c = 2 counts one step, to 6.
    std::complex<long double> z = c;
    std::int32_t n = 0;
    while (n < limit && std::norm(z) <= 4.0L) {
        z = z * z + c;
        ++n;
    }
    return static_cast<IterationCount>(n);
}

std::vector<IterationCount> referenceCounts(const MandelbrotViewport& v)
{
    // Dividing by width − 1 puts the last column on xMax, up to rounding, and needs at least two
    // columns.
    const long double dx = (v.xMax - v.xMin) / static_cast<long double>(v.width - 1);
    const long double dy = (v.yMax - v.yMin) / static_cast<long double>(v.height - 1);
    std::vector<IterationCount> counts;
    for (std::int32_t y = 0; y < v.height; ++y) {
        for (std::int32_t x = 0; x < v.width; ++x) {
            counts.push_back(referenceCount(v.xMin + dx * x, v.yMin + dy * y, v.iterations));
        }
    }
    return counts;
}
