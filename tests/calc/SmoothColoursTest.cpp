// The continuous escape count against the iteration done here (the count
// where |z|² first exceeds 4, then m + 1 − log2(log2 |z_m|) four steps
// on), its continuity where the count jumps, and the palettes' colours at
// and between their stops.
#include "calc/mandelbrot/SmoothColours.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

struct Reference {
    std::int32_t count;
    long double value;
};

Reference iterateHere(long double a, long double b, std::int32_t limit)
{
    long double re = a, im = b;
    std::int32_t n = 0;
    while (re * re + im * im <= 4.0L && n < limit) {
        const long double next = re * re - im * im + a;
        im = 2.0L * re * im + b;
        re = next;
        ++n;
    }
    if (n >= limit)
        return {n, static_cast<long double>(n)};
    for (int k = 0; k < 4; ++k) {
        const long double next = re * re - im * im + a;
        im = 2.0L * re * im + b;
        re = next;
    }
    const long double modulus = std::sqrt(re * re + im * im);
    return {n, n + 4 + 1 - std::log2(std::log2(modulus))};
}

TEST(ContinuousEscape, CountAndValueAsIteratedHere)
{
    const struct {
        long double a, b;
        std::int32_t limit;
    } points[] = {
        {3.0L, 0.0L, 100}, {2.5L, 0.0L, 100},   {0.3L, 0.0L, 1000},  {-0.75L, 0.1L, 1000},
        {0.0L, 1.2L, 500}, {-2.0L, 0.01L, 500}, {0.26L, 0.0L, 5000}, {-0.1L, 0.65L, 2000},
        {0.0L, 0.0L, 300}, {-1.0L, 0.0L, 300},  {0.4L, 0.3L, 40},    {0.4L, 0.3L, 3},
    };
    for (const auto& p : points) {
        const Reference expected = iterateHere(p.a, p.b, p.limit);
        const ContinuousEscape got = continuousEscape(p.a, p.b, p.limit);
        EXPECT_EQ(got.count, escapeCount(p.a, p.b, p.limit)) << p.a << " " << p.b;
        EXPECT_EQ(static_cast<std::int32_t>(got.count), expected.count) << p.a << " " << p.b;
        EXPECT_NEAR(got.value, static_cast<double>(expected.value), 1e-9) << p.a << " " << p.b;
    }
}

// Along the real axis from 0.3 to 2 the count falls band after band; the
// continuous count moves by little between neighbouring samples, also
// where the count jumps (beyond 2 every count is 0).
TEST(ContinuousEscape, ContinuousWhereTheCountJumps)
{
    constexpr long double kStep = 1e-4L;
    ContinuousEscape last = continuousEscape(0.3L, 0.0L, 1000);
    int jumps = 0;
    for (long double a = 0.3L + kStep; a <= 2.0L; a += kStep) {
        const ContinuousEscape here = continuousEscape(a, 0.0L, 1000);
        if (here.count != last.count && here.count < 1000 && last.count < 1000) {
            ++jumps;
            EXPECT_LT(std::abs(here.value - last.value), 0.05) << "at " << a;
        }
        last = here;
    }
    EXPECT_GE(jumps, 3);
}

struct ColourCase {
    SmoothPalette palette;
    double value;
    std::uint32_t colour;
};

TEST(SmoothColour, StopsInTurnAndBetween)
{
    const ColourCase cases[] = {
        {SmoothPalette::Fire, 0.0, 0x200000},   {SmoothPalette::Fire, 6.0, 0xC02000},
        {SmoothPalette::Fire, 12.0, 0xFFD020},  {SmoothPalette::Fire, 18.0, 0xFFFFE0},
        {SmoothPalette::Fire, 24.0, 0x200000},  {SmoothPalette::Fire, 51.0, 0x701000},
        {SmoothPalette::Fire, 21.0, 0x908070},  {SmoothPalette::Ocean, 3.0, 0x003878},
        {SmoothPalette::Ocean, 12.0, 0x40C0E0}, {SmoothPalette::Grey, 9.0, 0x989898},
        {SmoothPalette::Grey, 18.0, 0xF8F8F8},  {SmoothPalette::Grey, 0.0, 0x202020},
    };
    for (const ColourCase& c : cases)
        EXPECT_EQ(smoothColour(c.palette, {1, c.value}, 100), c.colour)
            << static_cast<int>(c.palette) << " at " << c.value;
}

TEST(SmoothColour, TheSetIsBlack)
{
    for (SmoothPalette palette : {SmoothPalette::Fire, SmoothPalette::Ocean, SmoothPalette::Grey})
        EXPECT_EQ(smoothColour(palette, continuousEscape(0.0L, 0.0L, 50), 50), 0x000000u);
}

// Two continuous counts d apart differ by at most d palette steps in every
// channel (and one level of rounding).
TEST(SmoothColour, ChannelsMoveByAtMostThePaletteStep)
{
    for (SmoothPalette palette : {SmoothPalette::Fire, SmoothPalette::Ocean, SmoothPalette::Grey}) {
        const std::int32_t step = paletteStep(palette);
        EXPECT_GT(step, 0);
        for (double v = 0.0; v < 2.0 * kPaletteCycleCounts; v += 0.37) {
            const std::uint32_t a = smoothColour(palette, {1, v}, 100);
            const std::uint32_t b = smoothColour(palette, {1, v + 1.0}, 100);
            for (int shift : {16, 8, 0}) {
                const int d = std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
                EXPECT_LE(d, step + 1) << static_cast<int>(palette) << " at " << v;
            }
        }
    }
}

} // namespace
