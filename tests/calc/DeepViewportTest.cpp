// Where long double resolves a view: the views on the 80-bit side count
// exactly as the boundary scan does, those past it by perturbation, and the
// first of them agrees with the MPFR brute force.
#include "DeepBruteForce.h"

#include "calc/mandelbrot/BoundaryScan.h"
#include "calc/mandelbrot/DeepViewport.h"
#include "calc/mandelbrot/ViewPixelCount.h"
#include "numeric/BigFloat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A view whose x side runs from `left` over 39 pixel spacings of 2^spacingExponent·(1 − 2^-fineBits)
// (fineBits 0: exactly 2^spacingExponent), its y side over a wide range, so
// that the x spacing decides.
struct SwitchCase {
    const char* name;
    const char* left;
    long spacingExponent;
    long fineBits;
    bool deep;
};

constexpr std::int32_t kSide = 40;

DeepViewport switchView(const SwitchCase& c)
{
    const long precision = 256;
    BigFloat spacing(precision);
    mpfr_set_ui_2exp(spacing.get(), 1, c.spacingExponent, MPFR_RNDN);
    if (c.fineBits > 0) {
        BigFloat less(precision);
        mpfr_set_ui_2exp(less.get(), 1, c.spacingExponent - c.fineBits, MPFR_RNDN);
        mpfr_sub(spacing.get(), spacing.get(), less.get(), MPFR_RNDN);
    }
    BigFloat right = *BigFloat::fromDecimalText(c.left, precision);
    mpfr_mul_ui(spacing.get(), spacing.get(), kSide - 1, MPFR_RNDN);
    mpfr_add(right.get(), right.get(), spacing.get(), MPFR_RNDN);
    DeepViewport view;
    view.xMin = c.left;
    // Exact: a number of at most 256 binary digits has as many decimal ones.
    view.xMax = right.toDecimalText(256);
    view.yMin = "0.1";
    view.yMax = "0.2";
    view.width = kSide;
    view.height = kSide;
    view.iterations = 2000;
    return view;
}

// Bounds of magnitude m with 2^(e − 1) ≤ m < 2^e keep the 80-bit counting
// while the spacing is at least 2^(e − 54): the last views on that side and
// the first past it.
const SwitchCase kEightyBitCases[] = {
    {"LastAtThreeQuarters", "-0.75", -54, 0, false},
    {"LastAtOneAndAHalf", "-1.5", -53, 0, false},
    {"WellResolved", "-0.75", -40, 0, false},
};
const SwitchCase kDeepCases[] = {
    {"FirstAtThreeQuarters", "-0.75", -54, 10, true},
    {"FirstAtOneAndAHalf", "-1.5", -53, 1, true},
};

class DeepViewportSwitchTest : public testing::TestWithParam<SwitchCase> {};

TEST_P(DeepViewportSwitchTest, TheResolutionTestDecides)
{
    const DeepViewport view = switchView(GetParam());
    EXPECT_EQ(needsDeepCounting(view), GetParam().deep);
    const std::optional<ViewPixelCount> counts = ViewPixelCount::of(view);
    ASSERT_TRUE(counts);
    EXPECT_EQ(counts->isDeep(), GetParam().deep);
}

// On the 80-bit side every count is the boundary scan's own.
class DeepViewportEightyBitTest : public DeepViewportSwitchTest {};

TEST_P(DeepViewportEightyBitTest, CountsAsTheScan)
{
    const DeepViewport view = switchView(GetParam());
    const std::optional<MandelbrotViewport> eighty = eightyBitViewport(view);
    ASSERT_TRUE(eighty);
    BoundaryScan scan(*eighty, ColourMode::BlackWhite);
    std::vector<IterationCount> map(BoundaryScan::countMapCells(*eighty));
    ASSERT_EQ(scan.prepare(map), ScanStart::Ready);
    const PixelEscapeCount scanCounts = scan.escapeCounts();
    const std::optional<ViewPixelCount> counts = ViewPixelCount::of(view);
    ASSERT_TRUE(counts);
    for (std::int32_t y = 0; y < view.height; ++y) {
        for (std::int32_t x = 0; x < view.width; ++x) {
            ASSERT_EQ((*counts)(x, y), scanCounts(x, y)) << x << ", " << y;
        }
    }
}

// Past the switch the counts are the brute force's.
class DeepViewportDeepSideTest : public DeepViewportSwitchTest {};

TEST_P(DeepViewportDeepSideTest, AgreesWithTheBruteForce)
{
    const DeepViewport view = switchView(GetParam());
    const std::optional<ViewPixelCount> counts = ViewPixelCount::of(view);
    ASSERT_TRUE(counts);
    std::vector<IterationCount> deep;
    for (std::int32_t y = 0; y < view.height; ++y) {
        for (std::int32_t x = 0; x < view.width; ++x) {
            deep.push_back((*counts)(x, y));
        }
    }
    const CountAgreement agreement = compareCounts(deep, bruteForceCounts(view, 256, 4), view.iterations);
    EXPECT_GE(agreement.sameCount, 0.99);
    EXPECT_GE(agreement.sameInside, 0.999);
}

const auto kCaseName = [](const testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(EightyBit, DeepViewportSwitchTest, testing::ValuesIn(kEightyBitCases), kCaseName);
INSTANTIATE_TEST_SUITE_P(Deep, DeepViewportSwitchTest, testing::ValuesIn(kDeepCases), kCaseName);
INSTANTIATE_TEST_SUITE_P(Views, DeepViewportEightyBitTest, testing::ValuesIn(kEightyBitCases), kCaseName);
INSTANTIATE_TEST_SUITE_P(Views, DeepViewportDeepSideTest, testing::ValuesIn(kDeepCases), kCaseName);

struct RefusedCase {
    const char* name;
    DeepViewport view;
};

// Views no way can count: neither side takes them.
const RefusedCase kRefusedCases[] = {
    {"NotANumber", DeepViewport{.xMin = "-0.5x"}},
    {"Reversed", DeepViewport{.xMin = "0.5", .xMax = "0.4999999999999999999999999999"}},
    {"Infinite", DeepViewport{.xMax = "+INF"}},
    {"OneColumn", DeepViewport{.width = 1}},
    {"NoIterations", DeepViewport{.iterations = 0}},
};

class DeepViewportRefusedTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(DeepViewportRefusedTest, NeitherSideCountsIt)
{
    EXPECT_FALSE(needsDeepCounting(GetParam().view));
    EXPECT_FALSE(ViewPixelCount::of(GetParam().view));
}

INSTANTIATE_TEST_SUITE_P(Views, DeepViewportRefusedTest, testing::ValuesIn(kRefusedCases),
                         [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

} // namespace
