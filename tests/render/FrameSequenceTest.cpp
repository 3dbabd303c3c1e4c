// The views of a zoom sequence against closed forms, the decimal texts the
// frames are given and the frames' file names.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>

#include "render/FrameSequence.h"

namespace {

struct RangeCase {
    const char* name;
    ViewRange from;
    ViewRange to;
    int frame;
    int frames;
    ViewRange expected;
};

void PrintTo(const RangeCase& c, std::ostream* out)
{
    *out << c.name;
}

// Off centre: [0, 8] to [6, 7] has ratio 1/8 and keeps 48/7 in place, at
// 6/7 of the width; a third of the way the width is 8 (1/8)^(1/3) = 4.
const RangeCase ranges[] = {
    {"FirstIsTheStart", {-2.0L, 2.0L}, {-0.5L, 0.5L}, 1, 3, {-2.0L, 2.0L}},
    {"LastIsTheTarget", {-2.0L, 2.0L}, {-0.5L, 0.5L}, 3, 3, {-0.5L, 0.5L}},
    {"CentredHalfway", {-2.0L, 2.0L}, {-0.5L, 0.5L}, 2, 3, {-1.0L, 1.0L}},
    {"OffCentreThird", {0.0L, 8.0L}, {6.0L, 7.0L}, 2, 4, {24.0L / 7.0L, 52.0L / 7.0L}},
    {"OffCentreTwoThirds", {0.0L, 8.0L}, {6.0L, 7.0L}, 3, 4, {36.0L / 7.0L, 50.0L / 7.0L}},
    {"WideningOut", {-0.5L, 0.5L}, {-2.0L, 2.0L}, 2, 3, {-1.0L, 1.0L}},
    {"PanWithEqualWidths", {0.0L, 1.0L}, {2.0L, 3.0L}, 2, 3, {1.0L, 2.0L}},
    {"AlmostEqualWidths", {0.0L, 1.0L}, {2.0L, 3.0L + 1e-15L}, 2, 3, {1.0L, 2.0L}},
};

class FrameRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(FrameRangeTest, ClosedForm)
{
    const RangeCase& c = GetParam();
    const ViewRange range = frameRange(c.from, c.to, c.frame, c.frames);
    EXPECT_NEAR(static_cast<double>(range.low), static_cast<double>(c.expected.low), 1e-14);
    EXPECT_NEAR(static_cast<double>(range.high), static_cast<double>(c.expected.high), 1e-14);
}

INSTANTIATE_TEST_SUITE_P(Views, FrameRangeTest, ::testing::ValuesIn(ranges),
                         [](const auto& info) { return std::string(info.param.name); });

// Deep into a view the widths still fall by one factor per frame and the
// fixed point keeps its place on screen in every frame; the ends are exact
// to about an ulp of the coordinates (1e-19 here), a part in 1e8 of the
// last width.
TEST(FrameRangeTest, GeometricWidthsAroundAFixedPoint)
{
    const ViewRange from{-2.0L, 1.0L};
    const ViewRange to{-0.7436438870371588L, -0.7436438870371588L + 3e-12L};
    constexpr int frames = 60;
    const long double ratio = std::pow((to.high - to.low) / (from.high - from.low), 1.0L / (frames - 1));
    const long double place = (from.low * (to.high - to.low) - to.low * (from.high - from.low)) /
        ((to.high - to.low) - (from.high - from.low));
    const long double share = (place - from.low) / (from.high - from.low);
    ViewRange previous = from;
    for (int frame = 2; frame <= frames; ++frame) {
        const ViewRange range = frameRange(from, to, frame, frames);
        const long double width = range.high - range.low;
        EXPECT_NEAR(static_cast<double>(width / (previous.high - previous.low)), static_cast<double>(ratio), 1e-7)
            << frame;
        EXPECT_NEAR(static_cast<double>((place - range.low) / width), static_cast<double>(share), 1e-6) << frame;
        previous = range;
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
