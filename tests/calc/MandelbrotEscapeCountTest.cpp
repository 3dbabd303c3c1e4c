// escapeCount against points whose orbits are known exactly: fixed points
// and cycles that never leave, orbits that pass |z|² = 4 exactly, and
// points that leave at once. All values are exact in binary arithmetic.
#include "calc/mandelbrot/EscapeCount.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();
constexpr long double kInfinity = std::numeric_limits<long double>::infinity();

struct EscapeCase {
    const char* name;
    long double a;
    long double b;
    std::int32_t iterations;
    IterationCount count;
};

const EscapeCase kEscapeCases[] = {
    {"c = 0 stays at 0", 0.0L, 0.0L, 500, 500},
    {"c = -1 cycles through 0 and -1", -1.0L, 0.0L, 500, 500},
    {"c = i cycles through -1 + i and -i", 0.0L, 1.0L, 500, 500},
    {"c = 1/4 creeps towards 1/2 from below", 0.25L, 0.0L, 500, 500},
    {"c = -2 sits on 2 with |z|² = 4 for ever", -2.0L, 0.0L, 500, 500},
    {"c = 2: |c|² = 4 is iterated, then z = 6", 2.0L, 0.0L, 500, 1},
    {"c = 2i: |c|² = 4 is iterated, then z = -4 + 2i", 0.0L, 2.0L, 500, 1},
    {"c = 1 runs 1, 2 (|z|² = 4 stays), 5", 1.0L, 0.0L, 500, 2},
    {"c = 1.5 + 0.0075i leaves after one step", 1.5L, 0.0075L, 500, 1},
    {"|c|² = 4.5 leaves before the first step", 1.5L, 1.5L, 500, 0},
    {"just beyond 2 leaves before the first step", std::nextafter(2.0L, 3.0L), 0.0L, 500, 0},
    {"a limit of 1 stops after one step", 0.0L, 0.0L, 1, 1},
    {"a limit beyond 16 bits", 0.0L, 0.0L, 70000, 70000},
    {"NaN does not compare, so it leaves", kNaN, 0.0L, 500, 0},
    {"NaN imaginary part", 0.0L, kNaN, 500, 0},
    {"infinity leaves", -kInfinity, 0.0L, 500, 0},
};

TEST(MandelbrotEscapeCount, ClosedCases)
{
    for (const EscapeCase& c : kEscapeCases) {
        EXPECT_EQ(escapeCount(c.a, c.b, c.iterations), c.count) << c.name;
    }
}

TEST(MandelbrotEscapeCount, LargestLimitTheDialogAccepts)
{
    // A point of the set reaches the limit itself, which a 16-bit count
    // could not hold.
    EXPECT_EQ(escapeCount(-1.0L, 0.0L, 215752192), 215752192u);
}

} // namespace
