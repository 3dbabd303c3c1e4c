// The views of a zoom sequence against closed forms, the decimal texts the
// frames are given and the frames' file names.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>

#include "numeric/BigFloat.h"
#include "render/FrameSequence.h"

namespace {

struct RangeCase {
    const char* name;
    RangeTexts from;
    RangeTexts to;
    int frame;
    int frames;
    long double low;
    long double high;
};

void PrintTo(const RangeCase& c, std::ostream* out)
{
    *out << c.name;
}

// Off centre: [0, 8] to [6, 7] has ratio 1/8 and keeps 48/7 in place, at
// 6/7 of the width; a third of the way the width is 8 (1/8)^(1/3) = 4.
const RangeCase ranges[] = {
    {"CentredHalfway", {"-2", "2"}, {"-0.5", "0.5"}, 2, 3, -1.0L, 1.0L},
    {"OffCentreThird", {"0", "8"}, {"6", "7"}, 2, 4, 24.0L / 7.0L, 52.0L / 7.0L},
    {"OffCentreTwoThirds", {"0", "8"}, {"6", "7"}, 3, 4, 36.0L / 7.0L, 50.0L / 7.0L},
    {"WideningOut", {"-0.5", "0.5"}, {"-2", "2"}, 2, 3, -1.0L, 1.0L},
    {"PanWithEqualWidths", {"0", "1"}, {"2", "3"}, 2, 3, 1.0L, 2.0L},
    {"AlmostEqualWidths", {"0", "1"}, {"2", "3.000000000000001"}, 2, 3, 1.0L, 2.0L},
};

class FrameRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(FrameRangeTest, ClosedForm)
{
    const RangeCase& c = GetParam();
    const RangeTexts range = frameRange(c.from, c.to, c.frame, c.frames);
    EXPECT_NEAR(static_cast<double>(std::strtold(range.low.c_str(), nullptr)), static_cast<double>(c.low), 1e-14)
        << range.low;
    EXPECT_NEAR(static_cast<double>(std::strtold(range.high.c_str(), nullptr)), static_cast<double>(c.high), 1e-14)
        << range.high;
    EXPECT_EQ(range.low.find_first_of("eE"), std::string::npos) << range.low;
}

INSTANTIATE_TEST_SUITE_P(Views, FrameRangeTest, ::testing::ValuesIn(ranges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FrameRangeTest, EndsAreTheTextsAsGiven)
{
    const RangeTexts from{"-2.50", "1.5"};
    const RangeTexts to{"-0.743643887037158704752191506114774", "-0.743643887037158704752191506114773"};
    EXPECT_EQ(frameRange(from, to, 1, 10).low, from.low);
    EXPECT_EQ(frameRange(from, to, 10, 10).high, to.high);
}

TEST(FrameRangeTest, RefusesWhatIsNoRange)
{
    EXPECT_EQ(frameRange({"0", "1"}, {"0.5", "0.25"}, 2, 3).low, "");
    EXPECT_EQ(frameRange({"0", "one"}, {"0.25", "0.5"}, 2, 3).low, "");
}

// 1e-60 wide, far past long double: the widths fall by one factor per
// frame and the fixed point keeps its place on screen in every frame, both
// checked in 400 bits from the frames' texts to a part in 1e15.
TEST(FrameRangeTest, GeometricWidthsAroundAFixedPointAtAnyDepth)
{
    constexpr long bits = 400;
    const RangeTexts from{"-2", "1"};
    const RangeTexts to{"-0.743643887037158704752191506114774000000000000000000000000001",
                        "-0.743643887037158704752191506114774000000000000000000000000000"};
    constexpr int frames = 40;
    const auto number = [](const std::string& text) { return *BigFloat::fromDecimalText(text, bits); };
    const auto difference = [](const BigFloat& a, const BigFloat& b) {
        BigFloat result(bits);
        mpfr_sub(result.get(), a.get(), b.get(), MPFR_RNDN);
        return result;
    };
    const auto quotient = [](const BigFloat& a, const BigFloat& b) {
        BigFloat result(bits);
        mpfr_div(result.get(), a.get(), b.get(), MPFR_RNDN);
        return result.toLongDouble();
    };
    const BigFloat w0 = difference(number(from.high), number(from.low));
    const BigFloat w1 = difference(number(to.high), number(to.low));
    // The fixed point f = (l0 w1 - l1 w0) / (w1 - w0), at (f - l0) / w0.
    BigFloat place(bits);
    BigFloat product(bits);
    mpfr_mul(place.get(), number(from.low).get(), w1.get(), MPFR_RNDN);
    mpfr_mul(product.get(), number(to.low).get(), w0.get(), MPFR_RNDN);
    mpfr_sub(place.get(), place.get(), product.get(), MPFR_RNDN);
    mpfr_div(place.get(), place.get(), difference(w1, w0).get(), MPFR_RNDN);
    const long double share = quotient(difference(place, number(from.low)), w0);
    const long double ratio = std::pow(quotient(w1, w0), 1.0L / (frames - 1));
    BigFloat previous = w0;
    for (int frame = 2; frame <= frames; ++frame) {
        const RangeTexts range = frameRange(from, to, frame, frames);
        const BigFloat low = number(range.low);
        const BigFloat width = difference(number(range.high), low);
        EXPECT_NEAR(static_cast<double>(quotient(width, previous) / ratio), 1.0, 1e-15) << frame;
        EXPECT_NEAR(static_cast<double>(quotient(difference(place, low), width) / share), 1.0, 1e-15) << frame;
        previous = width;
    }
}

TEST(FrameSequenceTest, DecimalTextReadsBackExactly)
{
    const long double values[] = {0.0L, -2.0L, 0.1L, -0.7436438870371588704L, 1.0L / 3.0L, 3e-12L, -1e-300L, 4.0L};
    for (const long double value : values) {
        const std::string text = exactDecimalText(value);
        EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
        EXPECT_EQ(std::strtold(text.c_str(), nullptr), value) << text;
    }
}

TEST(FrameSequenceTest, FileNames)
{
    EXPECT_EQ(frameFileName("zoom.png", 1), "zoom-00001.png");
    EXPECT_EQ(frameFileName("out/zoom.csv", 12345), "out/zoom-12345.csv");
    EXPECT_EQ(frameFileName("a.b/zoom", 7), "a.b/zoom-00007");
}

} // namespace
