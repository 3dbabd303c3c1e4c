// Zooms of the Mandelbrot window: as written while long double resolves
// the views, from the exact texts beyond, so that a chain of zooms stays
// sharp.
#include "calc/mandelbrot/DeepViewport.h"
#include "calc/mandelbrot/ViewPixelCount.h"
#include "dialogs/NumberText.h"
#include "numeric/BigFloat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>

namespace {

bool sameBits(long double a, long double b)
{
    return std::memcmp(&a, &b, 10) == 0;
}

// The exact texts of a view of long double bounds.
DeepViewport exactOf(const MandelbrotViewport& v)
{
    return DeepViewport{.xMin = boundText("", v.xMin),
                        .xMax = boundText("", v.xMax),
                        .yMin = boundText("", v.yMin),
                        .yMax = boundText("", v.yMax),
                        .iterations = v.iterations,
                        .width = v.width,
                        .height = v.height};
}

// A resolved view zooms as written, bit for bit, and keeps no texts.
TEST(DeepZoomTest, ResolvedViewsZoomAsWritten)
{
    const PixelBox boxes[] = {{100, 100, 300, 300}, {0, 0, 400, 400}, {7, 190, 11, 194}};
    for (const PixelBox& box : boxes) {
        const MandelbrotViewport shown;
        const WindowZoom zoom = zoomWindowView(exactOf(shown), shown, box);
        const MandelbrotViewport written = zoomViewport(shown, box);
        EXPECT_FALSE(zoom.exact);
        EXPECT_TRUE(sameBits(zoom.viewport.xMin, written.xMin) && sameBits(zoom.viewport.xMax, written.xMax) &&
                    sameBits(zoom.viewport.yMin, written.yMin) && sameBits(zoom.viewport.yMax, written.yMax));
    }
}

// Past the edge the bounds are xMin + (x / W)·(xMax − xMin) exactly, and the
// long double bounds are their reading.
TEST(DeepZoomTest, DeepViewsZoomExactly)
{
    const DeepViewport current{.xMin = "0.3",
                               .xMax = "0.3000000000000000000000000000004",
                               .yMin = "-0.1",
                               .yMax = "-0.0999999999999999999999999999996",
                               .iterations = 700,
                               .width = 400,
                               .height = 400};
    ASSERT_TRUE(needsDeepCounting(current));
    MandelbrotViewport shown;
    ASSERT_TRUE(readRealText(current.xMin, shown.xMin) && readRealText(current.xMax, shown.xMax));
    const WindowZoom zoom = zoomWindowView(current, shown, PixelBox{100, 300, 300, 400});
    ASSERT_TRUE(zoom.exact);
    EXPECT_EQ(zoom.exact->xMin, "0.3000000000000000000000000000001");
    EXPECT_EQ(zoom.exact->xMax, "0.3000000000000000000000000000003");
    EXPECT_EQ(zoom.exact->yMin, "-0.0999999999999999999999999999997");
    EXPECT_EQ(zoom.exact->yMax, "-0.0999999999999999999999999999996");
    EXPECT_EQ(zoom.exact->iterations, 700);
    for (const auto& [text, value] :
         {std::pair{zoom.exact->xMin, zoom.viewport.xMin}, std::pair{zoom.exact->yMax, zoom.viewport.yMax}}) {
        long double read = 0.0L;
        ASSERT_TRUE(readRealText(text, read));
        EXPECT_TRUE(sameBits(read, value)) << text;
        EXPECT_TRUE(textCounts(text, value)) << text;
    }
}

// Thirty zooms by ten from the default view towards i, a point of the
// set's boundary with structure at every scale: every picture keeps many
// counts. Around i the counts grow by about one for each factor of 2.4 in
// the distance, so each picture shows some twenty bands of counts (on a
// grid of every eighth pixel); the same chain in long double alone falls to
// 3 counts at the 20th zoom and to one flat colour at the 21st.
TEST(DeepZoomTest, ThirtyZoomsStaySharp)
{
    constexpr std::int32_t kSide = 400;
    constexpr std::int32_t kSampleStep = 8;
    constexpr std::size_t kCountFloor = 12;
    MandelbrotViewport shown;
    shown.iterations = 3000;
    DeepViewport exact = exactOf(shown);
    for (std::int32_t zoom = 1; zoom <= 30; ++zoom) {
        // A box a tenth of the picture around i's pixel.
        const long precision = 256;
        const BigFloat xMin = *BigFloat::fromDecimalText(exact.xMin, precision);
        const BigFloat xMax = *BigFloat::fromDecimalText(exact.xMax, precision);
        const BigFloat yMin = *BigFloat::fromDecimalText(exact.yMin, precision);
        const BigFloat yMax = *BigFloat::fromDecimalText(exact.yMax, precision);
        BigFloat place(precision);
        mpfr_sub(place.get(), xMax.get(), xMin.get(), MPFR_RNDN);
        mpfr_si_div(place.get(), kSide, place.get(), MPFR_RNDN);
        mpfr_mul(place.get(), place.get(), xMin.get(), MPFR_RNDN);
        const auto px = static_cast<std::int32_t>(-mpfr_get_d(place.get(), MPFR_RNDN));
        BigFloat up(precision);
        mpfr_ui_sub(up.get(), 1, yMin.get(), MPFR_RNDN);
        mpfr_sub(place.get(), yMax.get(), yMin.get(), MPFR_RNDN);
        mpfr_div(up.get(), up.get(), place.get(), MPFR_RNDN);
        const auto py = static_cast<std::int32_t>(mpfr_get_d(up.get(), MPFR_RNDN) * kSide);
        const PixelBox box{px - kSide / 20, py - kSide / 20, px + kSide / 20, py + kSide / 20};
        const WindowZoom next = zoomWindowView(exact, shown, box);
        shown = next.viewport;
        exact = next.exact ? *next.exact : exactOf(shown);
        const std::optional<ViewPixelCount> counts = ViewPixelCount::of(exact);
        ASSERT_TRUE(counts) << "zoom " << zoom;
        std::set<IterationCount> seen;
        for (std::int32_t y = 0; y < kSide; y += kSampleStep) {
            for (std::int32_t x = 0; x < kSide; x += kSampleStep) {
                seen.insert((*counts)(x, y));
            }
        }
        EXPECT_GE(seen.size(), kCountFloor) << "zoom " << zoom << ": " << exact.xMin << " … " << exact.xMax;
    }
}

} // namespace
