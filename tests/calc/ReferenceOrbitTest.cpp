// The nucleus search of the reference orbit against nuclei known in closed
// form or to many digits, and its refusals.
#include "calc/mandelbrot/DeepPixelGrid.h"
#include "calc/mandelbrot/ReferenceOrbit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

struct NucleusCase {
    const char* name;
    DeepViewport view;
    std::size_t period;
    // The nucleus, or NaN when none may be found in the view.
    long double re;
    long double im;
};

// Views of 21 × 21 pixels; Newton's method starts at the centre pixel.
DeepViewport square(const char* xMin, const char* xMax, const char* yMin, const char* yMax)
{
    return DeepViewport{.xMin = xMin,
                        .xMax = xMax,
                        .yMin = yMin,
                        .yMax = yMax,
                        .iterations = 1000,
                        .width = 21,
                        .height = 21};
}

const long double kNone = NAN;

// The period-3 nucleus on the real axis is the real root of
// c³ + 2c² + c + 1 = 0; the period-4 one above the axis, a root of
// f⁴(0) = 0, is known to 15 digits.
const NucleusCase kNucleusCases[] = {
    {"CardioidCentre", square("-0.1", "0.1", "-0.1", "0.1"), 1, 0.0L, 0.0L},
    {"PeriodTwoDisc", square("-1.05", "-0.95", "-0.05", "0.05"), 2, -1.0L, 0.0L},
    {"PeriodThreeOnTheAxis", square("-1.76", "-1.75", "-0.005", "0.005"), 3, -1.754877666246692760049508896358528691L,
     0.0L},
    {"PeriodFourAboveTheAxis", square("-0.16", "-0.15", "1.03", "1.04"), 4, -0.156520166833755L, 1.032247108922832L},
    {"NucleusOutsideTheView", square("-1.05", "-0.95", "-0.05", "0.05"), 1, kNone, kNone},
};

class ReferenceOrbitNucleusTest : public testing::TestWithParam<NucleusCase> {};

TEST_P(ReferenceOrbitNucleusTest, NewtonFindsTheNucleusInTheView)
{
    const NucleusCase& c = GetParam();
    const std::optional<DeepPixelGrid> grid = DeepPixelGrid::of(c.view);
    ASSERT_TRUE(grid);
    const std::optional<ReferenceOrbit> orbit = ReferenceOrbit::ofNucleus(*grid, 10, 10, c.period);
    if (std::isnan(c.re)) {
        EXPECT_FALSE(orbit);
        return;
    }
    ASSERT_TRUE(orbit);
    EXPECT_EQ(orbit->end(), OrbitEnd::Period);
    ASSERT_EQ(orbit->length(), c.period);
    // Z₁ is the nucleus itself; Z_p is zero.
    const long double tolerance = c.period == 4 ? 1e-14L : 1e-17L;
    EXPECT_NEAR(static_cast<double>(orbit->points()[1].re), static_cast<double>(c.re), static_cast<double>(tolerance));
    EXPECT_NEAR(static_cast<double>(orbit->points()[1].im), static_cast<double>(c.im), static_cast<double>(tolerance));
    EXPECT_EQ(orbit->points().back().re, 0.0L);
    EXPECT_EQ(orbit->points().back().im, 0.0L);
    // Its place in pixels leads back to it.
    const long double dx = grid->dx();
    const long double dy = grid->dy();
    const long double xMin = std::stold(c.view.xMin);
    const long double yMin = std::stold(c.view.yMin);
    EXPECT_NEAR(static_cast<double>(xMin + dx * orbit->column()), static_cast<double>(c.re), 1e-15);
    EXPECT_NEAR(static_cast<double>(yMin + dy * orbit->row()), static_cast<double>(c.im), 1e-15);
}

// Newton's method for a long period asks the stop test as it goes and ends
// at the first ask that says so, long before its steps are done.
TEST(ReferenceOrbitStopTest, NewtonEndsAtTheStop)
{
    const std::optional<DeepPixelGrid> grid = DeepPixelGrid::of(square("-1.05", "-0.95", "-0.05", "0.05"));
    ASSERT_TRUE(grid);
    std::int32_t asks = 0;
    const std::optional<ReferenceOrbit> orbit = ReferenceOrbit::ofNucleus(*grid, 10, 10, 1000000, [&asks] {
        ++asks;
        return true;
    });
    EXPECT_FALSE(orbit);
    EXPECT_EQ(asks, 1);
}

INSTANTIATE_TEST_SUITE_P(Nuclei, ReferenceOrbitNucleusTest, testing::ValuesIn(kNucleusCases),
                         [](const testing::TestParamInfo<NucleusCase>& info) { return std::string(info.param.name); });

} // namespace
