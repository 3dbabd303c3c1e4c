// escapeCount against points whose orbits are known exactly: fixed points
// and cycles that never leave, orbits that pass |z|² = 4 exactly, and
// points that leave at once. All values are exact in binary arithmetic.
// The counts of two orbits in lockstep are those of escapeCount bit for bit.
#include "calc/mandelbrot/EscapeCount.h"
#include "calc/mandelbrot/EscapeCountLanes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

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

// Counts the pixels in the order given, in lockstep; kNotComputed-like 0xFFFFFFFF
// marks a pixel never handed back, and a pixel handed back twice fails.
std::vector<IterationCount> countInLockstep(const PixelEscapeCount& counts, const std::vector<PixelCursor>& pixels,
                                            std::size_t cells, int asksBeforeStop = -1)
{
    std::vector<IterationCount> got(cells, 0xFFFFFFFFu);
    std::size_t next = 0;
    int asks = 0;
    escapeCountsInLockstep(
        counts,
        [&](PixelCursor& pixel) {
            if (next == pixels.size()) {
                return false;
            }
            pixel = pixels[next++];
            return true;
        },
        [&](const PixelCursor& pixel, IterationCount n) {
            EXPECT_EQ(got[pixel.cell], 0xFFFFFFFFu) << "pixel " << pixel.x << "," << pixel.y << " handed back twice";
            got[pixel.cell] = n;
        },
        [&] { return ++asks != asksBeforeStop; });
    return got;
}

TEST(MandelbrotEscapeCount, LockstepGivesTheClosedCasesCounts)
{
    // Three pixels of the same point: a pair in lockstep, then one alone.
    for (const EscapeCase& c : kEscapeCases) {
        const PixelEscapeCount counts{c.a, c.b, 0.0L, 0.0L, c.iterations};
        const std::vector<PixelCursor> pixels{{0, 0, 0}, {1, 0, 1}, {2, 0, 2}};
        EXPECT_EQ(countInLockstep(counts, pixels, 3), std::vector<IterationCount>(3, c.count)) << c.name;
    }
}

TEST(MandelbrotEscapeCount, LockstepEqualsEscapeCountOnPictures)
{
    // Orbits of every length side by side, each lane starting its next
    // pixel whenever its orbit ends; in picture order, backwards, and for
    // no pixel, one and an odd number.
    const struct {
        const char* name;
        PixelEscapeCount counts;
    } views[] = {
        {"default view", {-2.5L, -1.5L, 4.0L / 63, 3.0L / 47, 500}},
        {"boundary near -0.75 + 0.1i", {-0.8L, 0.05L, 0.1L / 63, 0.1L / 47, 500}},
        {"limit 1", {-2.5L, -1.5L, 4.0L / 63, 3.0L / 47, 1}},
    };
    constexpr std::int32_t width = 64;
    constexpr std::int32_t height = 48;
    for (const auto& v : views) {
        std::vector<PixelCursor> all;
        std::vector<IterationCount> expected;
        for (std::int32_t y = 0; y < height; ++y) {
            for (std::int32_t x = 0; x < width; ++x) {
                all.push_back({x, y, all.size()});
                expected.push_back(v.counts(x, y));
            }
        }
        std::vector<PixelCursor> backwards(all.rbegin(), all.rend());
        EXPECT_EQ(countInLockstep(v.counts, all, all.size()), expected) << v.name;
        EXPECT_EQ(countInLockstep(v.counts, backwards, all.size()), expected) << v.name << " backwards";
        for (const std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{7}}) {
            const std::vector<PixelCursor> some(all.begin() + 1500, all.begin() + 1500 + static_cast<std::ptrdiff_t>(n));
            const std::vector<IterationCount> got = countInLockstep(v.counts, some, all.size());
            for (std::size_t i = 0; i < all.size(); ++i) {
                const bool given = i >= 1500 && i < 1500 + n;
                EXPECT_EQ(got[i], given ? expected[i] : 0xFFFFFFFFu) << v.name << ", " << n << " pixels, cell " << i;
            }
        }
    }
}

TEST(MandelbrotEscapeCount, LockstepStopsWhenToldAndDropsTheOrbitsUnderWay)
{
    // Points of the set with a high limit: told to stop at the second ask,
    // the lanes hand back nothing, and ask no more.
    const PixelEscapeCount counts{0.0L, 0.0L, 0.0L, 0.0L, 1000000};
    std::vector<PixelCursor> pixels;
    for (std::size_t i = 0; i < 5; ++i) {
        pixels.push_back({static_cast<std::int32_t>(i), 0, i});
    }
    const std::vector<IterationCount> got = countInLockstep(counts, pixels, 5, 2);
    EXPECT_EQ(got, std::vector<IterationCount>(5, 0xFFFFFFFFu));
}

} // namespace
