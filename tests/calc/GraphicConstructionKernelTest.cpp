// The numbers of the cobweb construction against their closed forms and an
// independent computation of the curve.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <vector>

#include "calc/construction/GraphicConstructionKernel.h"

namespace {

long double f(long double lambda, long double x)
{
    return (lambda * x) * (1.0L - x);
}

std::int32_t pixelOf(std::int32_t side, long double v)
{
    return static_cast<std::int32_t>(std::trunc(side * v));
}

struct CurveCase {
    const char* name;
    long double lambda;
    std::int32_t width;
    std::int32_t height;
    std::int32_t n;
};

void PrintTo(const CurveCase& c, std::ostream* out)
{
    *out << c.name;
}

class IterateCurveTest : public ::testing::TestWithParam<CurveCase> {};

TEST_P(IterateCurveTest, OnePointPerColumnOfTheRunningSum)
{
    const CurveCase& c = GetParam();
    std::vector<PixelPoint> points;
    iterateCurvePoints(c.lambda, c.width, c.height, c.n, points);
    ASSERT_EQ(points.size(), static_cast<std::size_t>(c.width));
    long double x = 0.0L;
    for (std::int32_t px = 0; px < c.width; ++px) {
        long double v = x;
        for (std::int32_t i = 0; i < c.n; ++i)
            v = f(c.lambda, v);
        EXPECT_EQ(points[px], (PixelPoint{px, pixelOf(c.height, v)})) << "column " << px;
        x += 1.0L / c.width;
    }
}

const CurveCase curveCases[] = {
    {"ParabolaSquare", 4.0L, 50, 50, 1},
    {"ParabolaWide", 3.7L, 400, 200, 1},
    {"SecondIterate", 3.9L, 120, 90, 2},
    {"SeventhIterate", 3.56L, 60, 300, 7},
};

INSTANTIATE_TEST_SUITE_P(Curves, IterateCurveTest, ::testing::ValuesIn(curveCases),
                         [](const ::testing::TestParamInfo<CurveCase>& info) { return info.param.name; });

// The running sum of 1/50 falls just short of 0.1 at column 5, so the
// point lies one row below f(5/50) = 0.36.
TEST(IterateCurve, CarriesTheSumInsteadOfDividingTheColumn)
{
    std::vector<PixelPoint> points;
    iterateCurvePoints(4.0L, 50, 50, 1, points);
    EXPECT_EQ(points[5], (PixelPoint{5, 17}));
    EXPECT_EQ(pixelOf(50, f(4.0L, 5.0L / 50.0L)), 18);
}

TEST(Diagonal, RunsFromTheOriginToTheFarCorner)
{
    EXPECT_EQ(diagonalSegment(400, 200), (PixelSegment{{0, 0}, {400, 200}}));
}

TEST(CobwebStep, StartValueZeroStaysAtTheOrigin)
{
    StartValue value{0.0L, 0.0L};
    for (int step = 0; step < 5; ++step) {
        const CobwebSegments s = cobwebStep(3.3L, 400, 400, value);
        EXPECT_EQ(s.horizontal, (PixelSegment{{0, 0}, {0, 0}}));
        EXPECT_EQ(s.vertical, (PixelSegment{{0, 0}, {0, 0}}));
    }
    EXPECT_EQ(value.current, 0.0L);
}

TEST(CobwebStep, FirstStepIsAPointOnTheDiagonalAndARiseToTheGraph)
{
    StartValue value{0.2L, 0.2L};
    const CobwebSegments s = cobwebStep(2.0L, 200, 200, value);
    EXPECT_EQ(s.horizontal, (PixelSegment{{40, 40}, {40, 40}}));
    EXPECT_EQ(s.vertical, (PixelSegment{{40, 64}, {40, 40}}));
    EXPECT_EQ(value.previous, 0.2L);
    EXPECT_EQ(value.current, f(2.0L, 0.2L));
}

// Every step goes across at the current value to the diagonal and then
// from the graph down or up to it; the orbit settles on the fixed point.
TEST(CobwebStep, LambdaTwoConvergesToOneHalf)
{
    const std::int32_t w = 400;
    const std::int32_t h = 400;
    StartValue value{0.2L, 0.2L};
    for (int step = 0; step < 60; ++step) {
        const long double p = value.previous;
        const long double c = value.current;
        const CobwebSegments s = cobwebStep(2.0L, w, h, value);
        const PixelPoint corner{pixelOf(w, c), pixelOf(h, c)};
        EXPECT_EQ(s.horizontal, (PixelSegment{{pixelOf(w, p), corner.y}, corner})) << "step " << step;
        EXPECT_EQ(s.vertical, (PixelSegment{{corner.x, pixelOf(h, f(2.0L, c))}, corner})) << "step " << step;
    }
    EXPECT_NEAR(static_cast<double>(value.current), 0.5, 1e-15);
    EXPECT_EQ(value.previous, value.current);
}

// On a picture twice as wide as high both segments meet at a corner within
// one pel of the line from (0, 0) to (W, H), never at (H·c, W·c).
TEST(CobwebStep, CornersLieOnTheDiagonalOfANonSquarePicture)
{
    const std::int32_t w = 400;
    const std::int32_t h = 200;
    StartValue value{0.3L, 0.3L};
    for (int step = 0; step < 40; ++step) {
        const long double c = value.current;
        const CobwebSegments s = cobwebStep(3.9L, w, h, value);
        EXPECT_EQ(s.horizontal.to, s.vertical.to);
        EXPECT_EQ(s.horizontal.to, (PixelPoint{pixelOf(w, c), pixelOf(h, c)}));
        const double onLine = s.horizontal.to.x * static_cast<double>(h) / w;
        EXPECT_LE(std::fabs(s.horizontal.to.y - onLine), 1.0) << "step " << step;
    }
}

} // namespace
