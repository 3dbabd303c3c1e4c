// The smooth colour mode past long double's reach: the continuous counts of
// a deep view's pixels by perturbation against an MPFR iteration of every
// pixel written here, and the Mandelbrot window's smooth picture of a deep
// view, whose bands show no jump.
#include <gtest/gtest.h>

#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "calc/DeepBruteForce.h"
#include "calc/mandelbrot/MandelbrotWindow.h"
#include "calc/mandelbrot/SmoothPerturbation.h"
#include "dialogs/NumberText.h"
#include "platform/gpi/GpiApi.h"
#include "platform/win/DialogApi.h"
#include "platform/win/WinApi.h"
#include "support/AppFixture.h"

namespace {

// The continuous count of c = a + ib by its definition at `precision`
// bits: z₀ = c, z ← z² + c while |z|² ≤ 4 up to the limit; for a point
// that escapes at count n, kSmoothExtraSteps more steps and then
// m + 1 − log2(log2 |z_m|) with m = n + kSmoothExtraSteps.
ContinuousEscape continuousByMpfr(mpfr_srcptr a, mpfr_srcptr b, std::int32_t iterations, long precision)
{
    Mpfr re(precision), im(precision), re2(precision), im2(precision), s(precision);
    mpfr_set(re.v, a, MPFR_RNDN);
    mpfr_set(im.v, b, MPFR_RNDN);
    const auto step = [&] {
        mpfr_sqr(re2.v, re.v, MPFR_RNDN);
        mpfr_sqr(im2.v, im.v, MPFR_RNDN);
        mpfr_mul(im.v, re.v, im.v, MPFR_RNDN);
        mpfr_mul_2ui(im.v, im.v, 1, MPFR_RNDN);
        mpfr_add(im.v, im.v, b, MPFR_RNDN);
        mpfr_sub(re.v, re2.v, im2.v, MPFR_RNDN);
        mpfr_add(re.v, re.v, a, MPFR_RNDN);
    };
    std::int32_t n = 0;
    for (; n < iterations; ++n) {
        mpfr_sqr(re2.v, re.v, MPFR_RNDN);
        mpfr_sqr(im2.v, im.v, MPFR_RNDN);
        mpfr_add(s.v, re2.v, im2.v, MPFR_RNDN);
        if (mpfr_cmp_ui(s.v, 4) > 0)
            break;
        step();
    }
    if (n >= iterations)
        return {static_cast<IterationCount>(iterations), static_cast<double>(iterations)};
    for (std::int32_t k = 0; k < kSmoothExtraSteps; ++k)
        step();
    mpfr_sqr(re2.v, re.v, MPFR_RNDN);
    mpfr_sqr(im2.v, im.v, MPFR_RNDN);
    mpfr_add(s.v, re2.v, im2.v, MPFR_RNDN);
    mpfr_log2(s.v, s.v, MPFR_RNDN);
    mpfr_div_2ui(s.v, s.v, 1, MPFR_RNDN);
    mpfr_log2(s.v, s.v, MPFR_RNDN);
    const double m = static_cast<double>(n + kSmoothExtraSteps);
    return {static_cast<IterationCount>(n), m + 1.0 - mpfr_get_d(s.v, MPFR_RNDN)};
}

// Every pixel's continuous count, row 0 (bottom) first, on the pixel grid
// of the deep view: c = (xMin + dx·x) + i(yMin + dy·y), dx = (xMax − xMin)
// / (W − 1), dy likewise.
std::vector<ContinuousEscape> mpfrContinuous(const DeepViewport& view, long precision)
{
    std::vector<ContinuousEscape> all;
    forEachPixel(view, precision, [&](std::int32_t, std::int32_t, mpfr_srcptr a, mpfr_srcptr b) {
        all.push_back(continuousByMpfr(a, b, view.iterations, precision));
    });
    return all;
}

// A nucleus of period 35 near i, its island about 1e-25 wide: pixels that
// stay and a reference that repeats.
constexpr const char* kNucleus35Re = "-1.0175834102207221814784526335741056081215813316363345982e-13";
constexpr const char* kNucleus35Im = "0.999999999999796070581975553846954427088557894781083248357739";

// Beside i, at widths on both sides of a long double's exponent range
// (past 1e-4930 the offsets are kept with an exponent of their own).
const DeepCase kSmoothCases[] = {
    {"Width1e25Island", kNucleus35Re, kNucleus35Im, "1e-25", 0.013, 16, 20000},
    {"Width1e60", "0", "1", "1e-60", 0.21, 24, 2000},
    {"Width1e4960", "0", "1", "1e-4960", 0.21, 6, 20000},
};

class SmoothPerturbationTest : public testing::TestWithParam<DeepCase> {};

// The continuous counts agree with the MPFR iteration at the view's
// precision to 1e-6 (the offsets' long double rounding moves |z| far less;
// log2 log2 |z| damps it further) for all but 1 % of the pixels, and
// inside and outside agree but for 1 %: the perturbation count, which
// decides inside, skips runs of steps with its linear blocks.
TEST_P(SmoothPerturbationTest, AgreesWithTheMpfrContinuousCount)
{
    const DeepViewport view = viewOf(GetParam());
    ASSERT_TRUE(needsDeepCounting(view));
    const std::optional<SmoothPerturbation> smooth = SmoothPerturbation::of(view);
    ASSERT_TRUE(smooth);
    const std::vector<ContinuousEscape> reference = mpfrContinuous(view, deepPrecisionBits(view));
    std::size_t close = 0;
    std::size_t sameInside = 0;
    std::size_t escaping = 0;
    double worst = 0.0;
    const auto limit = static_cast<IterationCount>(view.iterations);
    for (std::int32_t y = 0; y < view.height; ++y) {
        for (std::int32_t x = 0; x < view.width; ++x) {
            const ContinuousEscape& expected = reference[static_cast<std::size_t>(y * view.width + x)];
            const ContinuousEscape got = (*smooth)(x, y);
            const double error = std::fabs(got.value - expected.value);
            close += got.count == expected.count && error <= 1e-6;
            sameInside += (got.count == limit) == (expected.count == limit);
            escaping += expected.count < limit;
            if (got.count == expected.count)
                worst = std::max(worst, error);
        }
    }
    const auto pixels = static_cast<double>(view.width * view.height);
    EXPECT_GE(static_cast<double>(close) / pixels, 0.99) << "worst " << worst;
    EXPECT_GE(static_cast<double>(sameInside) / pixels, 0.99);
    EXPECT_GT(escaping, static_cast<std::size_t>(view.width)) << "the case shows fractions";
}

INSTANTIATE_TEST_SUITE_P(Views, SmoothPerturbationTest, testing::ValuesIn(kSmoothCases),
                         [](const auto& info) { return std::string(info.param.name); });

class DeepSmoothWindowTest : public AppFixture {};

// A window over a deep view of width 1e-25 beside i in the Fire palette:
// its pels are the colours of the MPFR continuous counts but for 1 %
// (colours of counts 1e-6 apart differ at most where a channel's rounding
// turns), and neighbours whose counts differ by one differ by at most a
// palette step in every channel where their continuous counts lie less
// than one apart: the band edges show no jump.
TEST_F(DeepSmoothWindowTest, DeepSmoothPictureIsContinuousAcrossBands)
{
    const DeepViewport view = viewOf({"Width1e25", "0", "1", "1e-25", 0.21, 48, 2000});
    ASSERT_TRUE(needsDeepCounting(view));
    MandelbrotParams record;
    ASSERT_TRUE(readRealText(view.xMin, record.xMin) && readRealText(view.xMax, record.xMax) &&
                readRealText(view.yMin, record.yMin) && readRealText(view.yMax, record.yMax));
    record.xMinText = view.xMin;
    record.xMaxText = view.xMax;
    record.yMinText = view.yMin;
    record.yMaxText = view.yMax;
    record.iterations = view.iterations;
    record.resolutionX = view.width;
    record.resolutionY = view.height;
    record.palette = SmoothPalette::Fire;
    startApp();
    beginThread(MandelbrotWindow::runWindowThread, 128000, new MandelbrotParams(record));
    ASSERT_TRUE(driver->waitDialog("Mandelbrotmenge", 30000));
    driver->press(DID_OK);
    ASSERT_EQ(plotFrames().size(), 1u);
    const HWND frame = plotFrames().front();
    ASSERT_TRUE(waitFinished(frame, 120000));
    const PlotPicture& picture = *plotOf(frame)->picture;
    ASSERT_EQ(picture.width, view.width);
    ASSERT_EQ(picture.height, view.height);

    const std::vector<ContinuousEscape> reference = mpfrContinuous(view, deepPrecisionBits(view));
    const auto at = [&](LONG x, LONG y) { return reference[static_cast<std::size_t>(y * view.width + x)]; };
    long differing = 0;
    for (LONG y = 0; y < view.height; ++y)
        for (LONG x = 0; x < view.width; ++x)
            differing += gpiBitmapPel(picture.bitmap, x, y) != smoothColour(record.palette, at(x, y), view.iterations);
    EXPECT_LE(differing, view.width * view.height / 100);

    const std::int32_t step = paletteStep(record.palette);
    int edges = 0;
    for (LONG y = 0; y < view.height; ++y) {
        for (LONG x = 0; x + 1 < view.width; ++x) {
            const ContinuousEscape a = at(x, y);
            const ContinuousEscape b = at(x + 1, y);
            if (std::abs(static_cast<int>(a.count) - static_cast<int>(b.count)) != 1 ||
                static_cast<std::int32_t>(std::max(a.count, b.count)) == view.iterations ||
                std::fabs(a.value - b.value) >= 1.0)
                continue;
            ++edges;
            const ULONG p = gpiBitmapPel(picture.bitmap, x, y);
            const ULONG q = gpiBitmapPel(picture.bitmap, x + 1, y);
            for (int shift : {16, 8, 0}) {
                const int d = std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF));
                EXPECT_LE(d, step) << "at (" << x << ", " << y << ")";
            }
        }
    }
    EXPECT_GT(edges, 50);
    closeAndExpectExit(0);
}

} // namespace
