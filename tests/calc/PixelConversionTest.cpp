// toPixel: truncation toward zero through a 64-bit integer, the low 32 bits
// kept, 0 for anything the 64-bit integer cannot hold. Exact comparisons:
// every expected value is an integer fixed by the rule.
#include "calc/common/PixelConversion.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

struct PixelCase {
    const char* name;
    long double value;
    std::int32_t pixel;
};

// The cases around 2^63 need a 64-bit significand: in a 53-bit double, 2^63 − 1 would round to
// 2^63 and give 0 instead of −1, the value of 32 low bits that are all ones.
const PixelCase kPixelCases[] = {
    {"positive fraction truncates down", 2.9L, 2},
    {"negative fraction truncates up", -2.9L, -2},
    {"just below one", 0.9999999999L, 0},
    {"just above minus one", -0.5L, 0},
    {"row H of a 200-row picture", 200.0L, 200},
    {"2^32 + 5 keeps the low 32 bits", 0x1p32L + 5.0L, 5},
    {"2^31 wraps to the most negative coordinate", 0x1p31L, std::numeric_limits<std::int32_t>::min()},
    {"-(2^62) - 3 keeps the low 32 bits", -0x1p62L - 3.0L, -3},
    {"2^63 - 1 is the largest 64-bit value", 0x1p63L - 1.0L, -1},
    {"2^63 is beyond the 64-bit range", 0x1p63L, 0},
    {"-(2^63) is the smallest 64-bit value", -0x1p63L, 0},
    {"-(2^63) - 2 is beyond the 64-bit range", -0x1p63L - 2.0L, 0},
    {"1e30", 1e30L, 0},
    {"-1e30", -1e30L, 0},
    {"largest extended", std::numeric_limits<long double>::max(), 0},
    {"lowest extended", std::numeric_limits<long double>::lowest(), 0},
    {"positive infinity", std::numeric_limits<long double>::infinity(), 0},
    {"negative infinity", -std::numeric_limits<long double>::infinity(), 0},
    {"quiet NaN", std::numeric_limits<long double>::quiet_NaN(), 0},
    {"negative NaN", -std::numeric_limits<long double>::quiet_NaN(), 0},
    {"subnormal", std::numeric_limits<long double>::denorm_min(), 0},
};

TEST(PixelConversion, FollowsTheTruncationRule)
{
    for (const PixelCase& c : kPixelCases) {
        EXPECT_EQ(toPixel(c.value), c.pixel) << c.name;
    }
}

// The written rule, spelled out without the conversion under test.
std::int32_t writtenPixel(long double v)
{
    // Negating the whole test sends NaN here too, since both comparisons are false for it. The
    // upper bound is strict because 2^63 does not fit, while −2^63 does.
    if (!(v >= -0x1p63L && v < 0x1p63L))
        return 0;
    const long double whole = std::trunc(v);
    const auto wide = static_cast<std::int64_t>(whole);
    // Going through the unsigned type reduces modulo 2^32: 2^32 + 5 becomes 5, and 2^31 becomes
    // the smallest std::int32_t.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(wide));
}

TEST(PixelConversion, TruncatesInEveryRoundingMode)
{
    // The truncating store ignores the rounding mode; a store that rounds
    // would move the fractions and the values next to integers.
    std::vector<long double> values;
    for (const PixelCase& c : kPixelCases)
        values.push_back(c.value);
    std::mt19937_64 random(20261222);
    // Magnitudes run from 0.0001 to about 3.2e19, past 2^63 ≈ 9.2e18, so the out-of-range rule is
    // exercised as well.
    std::uniform_real_distribution<double> exponent(-4.0, 19.5);
    for (int i = 0; i < 20000; ++i) {
        const long double magnitude = std::pow(10.0L, static_cast<long double>(exponent(random)));
        const long double v = (random() & 1) ? magnitude : -magnitude;
        values.push_back(v);
        const long double whole = std::trunc(v);
        // For whole = 5 the two neighbours lie just below and just above 5 and must give 4 and 5;
        // rounding to nearest would turn the first into 5. For whole = 0 both calls return 0.
        values.push_back(std::nextafter(whole, 0.0L));
        values.push_back(std::nextafter(whole, 2.0L * whole));
    }
    // The rounding mode belongs to the thread and would carry over into later tests. Failures
    // reported in the loop do not end the test, so the restoring call is still reached.
    const int previous = std::fegetround();
    for (const int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(mode);
        std::size_t mismatches = 0;
        for (const long double v : values) {
            // The counter rises only on a mismatch, and just the first five per mode are printed;
            // the check after the loop sees the full number.
            if (toPixel(v) != writtenPixel(v) && ++mismatches <= 5)
                ADD_FAILURE() << "mode " << mode << ": " << static_cast<double>(v) << " gave " << toPixel(v)
                              << ", not " << writtenPixel(v);
        }
        EXPECT_EQ(mismatches, 0u) << "mode " << mode;
    }
    std::fesetround(previous);
}

} // namespace
