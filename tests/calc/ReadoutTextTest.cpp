// The readout's numbers: decimals from the pel step, sampled values rounded
// to nearest, binned edges rounded so that they read back into their pel,
// and the lower edge of a row under the calculations' truncation rule.
#include "calc/common/ReadoutText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "calc/common/PixelConversion.h"

namespace {

long double readBack(const std::string& text)
{
    return std::strtold(text.c_str(), nullptr);
}

struct DecimalsCase {
    const char* name;
    long double step;
    int decimals;
};

const DecimalsCase kDecimalsCases[] = {
    {"a step of 2.5 needs no decimals", 2.5L, 0},
    {"a step of exactly 1 needs one: 10^0 is not below it", 1.0L, 1},
    {"lambda step of the default diagram, 3/200", 3.0L / 200, 2},
    {"a step of exactly 0.01 needs three", 0.01L, 3},
    {"x step of a 200-row diagram", 1.0L / 200, 3},
    {"a deep zoom, 1e-12", 1e-12L, 13},
    {"finer than the 64-bit mantissa resolves is capped", 1e-25L, kMaxReadoutDecimals},
    {"zero step", 0.0L, 0},
    {"negative step", -0.5L, 0},
    {"infinite step", std::numeric_limits<long double>::infinity(), 0},
    {"NaN step", std::numeric_limits<long double>::quiet_NaN(), 0},
};

TEST(ReadoutText, DecimalsFromThePelStep)
{
    for (const DecimalsCase& c : kDecimalsCases)
        EXPECT_EQ(readoutDecimals(c.step), c.decimals) << c.name;
}

struct FormatCase {
    const char* name;
    long double value;
    int decimals;
    const char* text;
};

const FormatCase kAtOrAboveCases[] = {
    {"exact value keeps its digits", 1.0L, 3, "1.000"},
    {"a half rounds up at no decimals", 2.5L, 0, "3"},
    {"a negative half rounds towards +infinity", -2.5L, 0, "-2"},
    {"just above a decimal goes one unit up", 1.0000001L, 3, "1.001"},
    {"just above a negative decimal goes towards zero", -1.0000001L, 3, "-1.000"},
    {"a carry through every digit", 9.9999L, 2, "10.00"},
    {"a borrow through the leading digit", -9.996L, 2, "-9.99"},
    {"fixed decimals for a large magnitude", 1e20L, 1, "100000000000000000000.0"},
    {"a tiny negative value shows an unsigned zero", -0.0001L, 2, "0.00"},
    {"negative zero shows no sign", -0.0L, 1, "0.0"},
};

TEST(ReadoutText, AtOrAboveTable)
{
    for (const FormatCase& c : kAtOrAboveCases)
        EXPECT_EQ(formatAtOrAbove(c.value, c.decimals), c.text) << c.name;
}

// The least decimal at or above the value: reads back at or above it, and
// one unit less would read back below it.
TEST(ReadoutText, AtOrAboveIsTheLeastDecimalNotBelow)
{
    const long double values[] = {0.495L, 99.0L / 200, 0.1L, 1.0L / 3, -1.0L / 3, 2.0L / 3, 3.75L + 1e-18L,
                                  -0.7L, 1234.5678L, 1e-7L};
    for (long double v : values) {
        for (int d : {0, 1, 3, 6, 12}) {
            const std::string text = formatAtOrAbove(v, d);
            const long double unit = std::pow(10.0L, -d);
            EXPECT_GE(readBack(text), v) << text << " for " << static_cast<double>(v);
            EXPECT_LT(readBack(text) - unit, v) << text << " for " << static_cast<double>(v);
            const std::size_t point = text.find('.');
            EXPECT_EQ(point == std::string::npos ? 0 : text.size() - point - 1, static_cast<std::size_t>(d)) << text;
        }
    }
}

const FormatCase kSampleCases[] = {
    {"nearest, not up: the lambda of column 100", 1.0L + 100 * (3.0L / 200), 2, "2.50"},
    {"nearest below", 2.514L, 2, "2.51"},
    {"a negative sample", -0.5L, 2, "-0.50"},
    {"a tiny negative sample is an unsigned zero", -1e-9L, 2, "0.00"},
};

TEST(ReadoutText, SamplesRoundToNearest)
{
    for (const FormatCase& c : kSampleCases)
        EXPECT_EQ(readoutSample(c.value, std::pow(10.0L, -c.decimals) * 1.5L), c.text) << c.name;
}

TEST(ReadoutText, ScientificBeyondFixedDecimals)
{
    // Large magnitudes: the significant digits the step leaves.
    EXPECT_EQ(readoutSample(1.234567e20L, 1e17L), "1.235e+20");
    // A step finer than the most decimals: digits relative to the value.
    EXPECT_EQ(readoutSample(1.5e-20L, 1e-22L), "1.50e-20");
    EXPECT_EQ(readoutEdge(1.5e-20L, 1e-22L), "1.50e-20");
    EXPECT_EQ(readoutSample(std::numeric_limits<long double>::infinity(), 1.0L), "inf");
}

// lowerEdge under trunc(v × scale): the edge lands in the row and the value
// just below it does not, for scales whose reciprocal is not exact.
TEST(ReadoutText, LowerEdgeUnderTruncation)
{
    for (long double scale : {200.0L, 3.0L, 400.0L / 6, 1000.0L / 7}) {
        auto rowOf = [scale](long double v) { return toPixel(v * scale); };
        for (std::int32_t row = 1; row < 300; ++row) {
            const long double edge = lowerEdge(row / scale, row, rowOf);
            ASSERT_EQ(rowOf(edge), row) << "scale " << static_cast<double>(scale) << " row " << row;
            ASSERT_EQ(rowOf(std::nextafter(edge, -HUGE_VALL)), row - 1)
                << "scale " << static_cast<double>(scale) << " row " << row;
            // Its text reads back into the row too.
            ASSERT_EQ(rowOf(readBack(readoutEdge(edge, 1.0L / scale))), row)
                << "scale " << static_cast<double>(scale) << " row " << row;
        }
    }
}

} // namespace
