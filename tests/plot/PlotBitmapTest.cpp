// The offscreen bitmap: the format it picks among the display's formats,
// its size, and its failure messages.
#include <gtest/gtest.h>

#include "platform/dos/BeepRecorder.h"
#include "platform/gpi/DisplayFormats.h"
#include "platform/gpi/GpiApi.h"
#include "platform/testing/FaultInjector.h"
#include "platform/win/WinApi.h"
#include "support/AppFixture.h"

namespace {

using Formats = std::vector<std::pair<LONG, LONG>>;

// One display and the two answers expected from it. The pairs are (planes, bits per pel), in the
// order the display reports them, which matters because the choice depends on the position in the
// list as well as on the depth.
struct FormatCase {
    const char* name;
    Formats display;
    std::pair<LONG, LONG> poorest;  // what PlotBitmap takes
    std::pair<LONG, LONG> richest;  // what ColorPlotBitmap takes
};

// Sixteen equal (1, 8) entries push (1, 1) and (1, 32) to indexes 16 and 17. A search that read
// past the sixteenth entry would pick those two as poorest and richest, so expecting (1, 8) for
// both shows where it stops.
Formats manyFormats()
{
    Formats formats(16, {1, 8});
    formats.push_back({1, 1});
    formats.push_back({1, 32});
    return formats;
}

class PlotBitmapFormatTest : public AppFixture, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(PlotBitmapFormatTest, PicksThePoorestOrRichestListedFirst)
{
    const FormatCase& c = GetParam();
    startApp();
    // The formats have to be in place before openPattern, because the window chooses while it
    // makes its bitmap.
    DisplayFormats::set(c.display);
    for (int colour : {0, 1}) {
        TestPatternParams params;
        params.colour = colour;
        HWND frame = openPattern(params);
        ASSERT_TRUE(waitFinished(frame));
        PlotPicture& picture = *plotOf(frame)->picture;
        std::pair<LONG, LONG> expected = colour ? c.richest : c.poorest;
        EXPECT_EQ(picture.formatPlanes, expected.first) << (colour ? "colour" : "mono");
        EXPECT_EQ(picture.formatBitCount, expected.second) << (colour ? "colour" : "mono");
        LONG cx, cy, planes, bits;
        // The picture's own fields could agree with the expectation while the bitmap was made
        // differently, so size and depth are also read back from the bitmap itself.
        ASSERT_TRUE(gpiBitmapSize(picture.bitmap, &cx, &cy, &planes, &bits));
        EXPECT_EQ(cx, 200);
        EXPECT_EQ(cy, 200);
        EXPECT_EQ(bits, expected.second);
        EXPECT_EQ(picture.bitCount, expected.second);
        driver->closeFrame(frame);
    }
    closeAndExpectExit(0);
}

INSTANTIATE_TEST_SUITE_P(
    DisplayFormats, PlotBitmapFormatTest,
    ::testing::Values(FormatCase{"Usual", {{1, 1}, {1, 4}, {1, 8}, {1, 24}}, {1, 1}, {1, 24}},
                      FormatCase{"TiesKeepTheFirst", {{1, 8}, {1, 4}, {1, 4}, {1, 24}, {1, 24}}, {1, 4}, {1, 24}},
                      FormatCase{"OnlyTheFirstSixteenCount", manyFormats(), {1, 8}, {1, 8}}),
    [](const auto& info) { return std::string(info.param.name); });

class PlotBitmapTest : public AppFixture {};

TEST_F(PlotBitmapTest, PelsBeyondTheLastColumnOrRowLeaveNoTrace)
{
    startApp();
    HWND frame = openPattern(TestPatternParams{});
    ASSERT_TRUE(waitFinished(frame));
    PlotPicture& picture = *plotOf(frame)->picture;
    // Valid coordinates run from 0 to 199, so these points lie one pel past the right edge, one
    // past the top and one before the left edge. Setting them still has to report GPI_OK.
    POINTL outside[] = {{200, 10}, {10, 200}, {-1, 0}};
    for (POINTL p : outside)
        EXPECT_EQ(GpiSetPel(picture.memoryPS, &p), GPI_OK);
    // Counts the pels that differ from the pattern, not the pels that are set. A stray point that
    // wrapped into a neighbouring row or column would make it nonzero.
    LONG set = 0;
    for (LONG y = 0; y < 200; ++y)
        for (LONG x = 0; x < 200; ++x)
            set += gpiBitmapPel(picture.bitmap, x, y) != (TestPatternWindow::patternPel(x, y) ? 1u : 0u);
    EXPECT_EQ(set, 0);
    closeAndExpectExit(0);
}

struct BitmapFailure {
    const char* call;
    const char* message;
    bool beepFirst;
};

class PlotBitmapFailureTest : public AppFixture, public ::testing::WithParamInterface<BitmapFailure> {};

TEST_P(PlotBitmapFailureTest, ShowsItsMessageAndTheWindowStays)
{
    const BitmapFailure& row = GetParam();
    startApp();
    // Holds the calculation back until the failure is armed. The window gets a pointer to this
    // local, so the test waits for the finish before it returns.
    std::atomic<int> gate{0};
    TestPatternParams params;
    params.gate = &gate;
    HWND frame = openPattern(params);
    ASSERT_NE(frame, NULLHANDLE);
    // Armed after the window is open, so the failure meets the bitmap's preparation and not a call
    // made while opening.
    FaultInjector::instance().failNext(row.call);
    gate = 1;
    ASSERT_TRUE(driver->waitFor([&] { return !driver->messageBoxes().empty(); }, 30000));
    HWND box = driver->messageBoxes().front();
    EXPECT_EQ(driver->messageBoxText(box), row.message);
    EXPECT_EQ(driver->messageBoxCaption(box), "ERROR");
    EXPECT_EQ(WinQueryWindow(box, QW_OWNER), driver->mainFrame());
    EXPECT_EQ(BeepRecorder::instance().count(), row.beepFirst ? 1u : 0u);
    driver->answerMessageBox(box);
    // The calculation runs to its end without a bitmap. Both handles must be null whichever step
    // failed: in the GpiSetBitmap row, the presentation space and the bitmap had already been made
    // by then.
    ASSERT_TRUE(waitFinished(frame));
    PlotPicture& picture = *plotOf(frame)->picture;
    EXPECT_EQ(picture.bitmap, NULLHANDLE);
    EXPECT_EQ(picture.memoryPS, NULLHANDLE);
    EXPECT_EQ(plotFrames().size(), 1u);
    closeAndExpectExit(0);
}

INSTANTIATE_TEST_SUITE_P(FailureTable, PlotBitmapFailureTest,
                         ::testing::Values(BitmapFailure{"DevOpenDC", "DevOpenDC !", true},
                                           BitmapFailure{"GpiCreatePS", "GpiCreatePS !", false},
                                           BitmapFailure{"GpiCreateBitmap", "Error GpiCreateBitmap !", false},
                                           BitmapFailure{"GpiSetBitmap", "Error GpiSetBitmap !", false}),
                         [](const auto& info) { return std::string(info.param.call); });

}  // namespace
