// The Mandelbrot window's palette items: the same record computed again in
// the same window in smooth colour, each pel the colour of its continuous
// count at c = (xMin + dx·x) + i(yMin + dy·y) with dx = (xMax − xMin) /
// (W − 1), the set black where the written set-only picture draws, the
// bands' edges without a jump; and back to the written picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "calc/mandelbrot/MandelbrotWindow.h"
#include "calc/mandelbrot/SmoothColours.h"
#include "platform/gpi/GpiApi.h"
#include "platform/win/DialogApi.h"
#include "platform/win/WinApi.h"
#include "support/MandelbrotFixture.h"

namespace {

const MandelbrotParams kRecord{.xMin = -0.8L,
                               .xMax = -0.7L,
                               .yMin = 0.05L,
                               .yMax = 0.15L,
                               .iterations = 300,
                               .resolutionX = 160,
                               .resolutionY = 120,
                               .drawWhileComputing = 0,
                               .colorMode = static_cast<std::int32_t>(ColourMode::SetOnly)};

class SmoothMandelbrotWindowTest : public MandelbrotFixture {
protected:
    bool choose(HWND frame, USHORT item) { return MandelbrotFixture::choose(frame, item, 60000); }
};

struct PaletteCase {
    const char* name;
    SmoothPalette palette;
};

class SmoothPaletteTest : public SmoothMandelbrotWindowTest, public ::testing::WithParamInterface<PaletteCase> {};

TEST_P(SmoothPaletteTest, SmoothColoursOfTheSameRecordAndBack)
{
    const SmoothPalette palette = GetParam().palette;
    const auto item = static_cast<USHORT>(IDM_POPUP_PALETTE_FIRST + static_cast<int>(palette) - 1);
    startApp();
    HWND frame = startMandelbrot(kRecord);
    ASSERT_TRUE(waitFinished(frame, 60000));
    ASSERT_EQ(plotOf(frame)->picture->bitCount, 1);
    const std::vector<ULONG> written = picturePels(frame);

    ASSERT_TRUE(choose(frame, item));
    ASSERT_EQ(plotFrames().size(), 1u) << "the same window";
    const PlotPicture& picture = *plotOf(frame)->picture;
    ASSERT_GT(picture.bitCount, 1);
    const LONG w = picture.width, h = picture.height;
    ASSERT_EQ(w, kRecord.resolutionX);
    ASSERT_EQ(h, kRecord.resolutionY);
    const long double dx = (kRecord.xMax - kRecord.xMin) / (w - 1);
    const long double dy = (kRecord.yMax - kRecord.yMin) / (h - 1);
    long mismatches = 0;
    LONG setPels = 0, setDisagrees = 0;
    for (LONG y = 0; y < h; ++y) {
        for (LONG x = 0; x < w; ++x) {
            const ContinuousEscape e =
                continuousEscape(kRecord.xMin + dx * x, kRecord.yMin + dy * y, kRecord.iterations);
            const ULONG shown = gpiBitmapPel(picture.bitmap, x, y);
            if (shown != smoothColour(palette, e, kRecord.iterations) && mismatches++ == 0)
                ADD_FAILURE() << "first difference at (" << x << ", " << y << ")";
            const bool inSet = static_cast<std::int32_t>(e.count) == kRecord.iterations;
            setDisagrees += inSet != (written[static_cast<std::size_t>(y * w + x)] == 1);
            setPels += inSet;
        }
    }
    EXPECT_EQ(mismatches, 0);
    // The written scan follows boundaries and may differ at a few pels; a
    // picture the wrong way up would differ at many.
    EXPECT_GT(setPels, w * h / 10);
    EXPECT_LT(setDisagrees, w * h / 100);

    ASSERT_TRUE(choose(frame, item));
    EXPECT_EQ(plotOf(frame)->picture->bitCount, 1);
    EXPECT_TRUE(picturePels(frame) == written) << "the written picture of the record again";
    closeAndExpectExit(0);
}

INSTANTIATE_TEST_SUITE_P(Palettes, SmoothPaletteTest,
                         ::testing::Values(PaletteCase{"Fire", SmoothPalette::Fire},
                                           PaletteCase{"Ocean", SmoothPalette::Ocean},
                                           PaletteCase{"Grey", SmoothPalette::Grey}),
                         [](const auto& info) { return std::string(info.param.name); });

// Outside the set, where neighbouring pels lie less than a count apart,
// the band edges show no jump: neighbours whose counts differ by one
// differ by at most a palette step (the change over one count) in every
// channel, where the written bands jump by the whole contrast.
TEST_F(SmoothMandelbrotWindowTest, BandEdgesWithoutAJump)
{
    const MandelbrotParams kOutside{.xMin = 0.7L,
                                    .xMax = 1.9L,
                                    .yMin = 0.4L,
                                    .yMax = 1.2L,
                                    .iterations = 300,
                                    .resolutionX = 160,
                                    .resolutionY = 120,
                                    .drawWhileComputing = 0,
                                    .palette = SmoothPalette::Fire};
    startApp();
    HWND frame = startMandelbrot(kOutside);
    ASSERT_TRUE(waitFinished(frame, 60000));
    const PlotPicture& picture = *plotOf(frame)->picture;
    const LONG w = picture.width, h = picture.height;
    const long double dx = (kOutside.xMax - kOutside.xMin) / (w - 1);
    const long double dy = (kOutside.yMax - kOutside.yMin) / (h - 1);
    std::vector<ContinuousEscape> escapes;
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x)
            escapes.push_back(continuousEscape(kOutside.xMin + dx * x, kOutside.yMin + dy * y, kOutside.iterations));
    const std::int32_t step = paletteStep(SmoothPalette::Fire);
    int edges = 0;
    for (LONG y = 0; y < h; ++y) {
        for (LONG x = 0; x + 1 < w; ++x) {
            const ContinuousEscape& a = escapes[static_cast<std::size_t>(y * w + x)];
            const ContinuousEscape& b = escapes[static_cast<std::size_t>(y * w + x + 1)];
            if (std::abs(static_cast<int>(a.count) - static_cast<int>(b.count)) != 1 ||
                static_cast<std::int32_t>(std::max(a.count, b.count)) == kOutside.iterations)
                continue;
            ++edges;
            const ULONG p = gpiBitmapPel(picture.bitmap, x, y), q = gpiBitmapPel(picture.bitmap, x + 1, y);
            for (int shift : {16, 8, 0}) {
                const int d = std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF));
                EXPECT_LE(d, step) << "at (" << x << ", " << y << ")";
            }
        }
    }
    EXPECT_GT(edges, 100);

    closeAndExpectExit(0);
}

// Another palette while one is shown replaces it.
TEST_F(SmoothMandelbrotWindowTest, PalettesReplaceEachOther)
{
    startApp();
    HWND frame = startMandelbrot(kRecord);
    ASSERT_TRUE(waitFinished(frame, 60000));
    ASSERT_TRUE(choose(frame, IDM_POPUP_PALETTE_FIRST));
    ASSERT_TRUE(choose(frame, IDM_POPUP_PALETTE_FIRST + 1));
    const long double dx = (kRecord.xMax - kRecord.xMin) / (kRecord.resolutionX - 1);
    const long double dy = (kRecord.yMax - kRecord.yMin) / (kRecord.resolutionY - 1);
    for (LONG x : {0L, 40L, 100L, 159L}) {
        const ContinuousEscape e = continuousEscape(kRecord.xMin + dx * x, kRecord.yMin + dy * 60, kRecord.iterations);
        EXPECT_EQ(gpiBitmapPel(plotOf(frame)->picture->bitmap, x, 60),
                  smoothColour(SmoothPalette::Ocean, e, kRecord.iterations));
    }
    closeAndExpectExit(0);
}

} // namespace
