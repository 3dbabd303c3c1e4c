// The Mandelbrot window past the long double wall: its dialog keeps the
// exact texts of a deep view, it counts the view by perturbation under the
// written boundary scan, and zooms by box keep going sharp.
#include <gtest/gtest.h>

#include <mpfr.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "calc/DeepBruteForce.h"
#include "calc/mandelbrot/BoundaryScan.h"
#include "calc/mandelbrot/MandelbrotWindow.h"
#include "calc/mandelbrot/ViewPixelCount.h"
#include "dialogs/NumberText.h"
#include "numeric/BigFloat.h"
#include "platform/dos/DosApi.h"
#include "platform/win/DialogApi.h"
#include "platform/win/WinApi.h"
#include "plot/PlotPopupMenu.h"
#include "resources/dlg.h"
#include "support/AppFixture.h"
#include "support/PictureCompare.h"

namespace {

constexpr ULONG kWindowStack = 128000;

// The pels the written boundary scan sets for a view of the record's
// size and colour mode when its pixels have the counts `count` gives.
template <typename CountFn>
PelSet scanReference(const MandelbrotParams& p, const CountFn& count)
{
    MandelbrotViewport unit{.xMin = 0.0L,
                            .xMax = 1.0L,
                            .yMin = 0.0L,
                            .yMax = 1.0L,
                            .iterations = p.iterations,
                            .width = p.resolutionX,
                            .height = p.resolutionY};
    std::vector<IterationCount> countMap(BoundaryScan::countMapCells(unit));
    BoundaryScan scan(unit, static_cast<ColourMode>(p.colorMode));
    EXPECT_EQ(scan.prepare(countMap), ScanStart::Ready);
    PelSet pels;
    PelSetSink sink{pels, unit.width, unit.height};
    scan.scanPictureWith(
        count, sink, [] { return false; }, [](std::int32_t) {});
    return pels;
}

// The record of a view given by its exact texts, the long double bounds
// read from them as the dialog reads them.
MandelbrotParams deepRecord(const DeepViewport& view)
{
    MandelbrotParams p;
    EXPECT_TRUE(readRealText(view.xMin, p.xMin) && readRealText(view.xMax, p.xMax) && readRealText(view.yMin, p.yMin) &&
                readRealText(view.yMax, p.yMax));
    p.xMinText = view.xMin;
    p.xMaxText = view.xMax;
    p.yMinText = view.yMin;
    p.yMaxText = view.yMax;
    p.iterations = view.iterations;
    p.resolutionX = view.width;
    p.resolutionY = view.height;
    return p;
}

// A square view of width 1e-25 around i, a boundary point with structure
// at every scale.
DeepViewport viewAroundI(std::int32_t side, std::int32_t iterations)
{
    return DeepViewport{.xMin = "-0.00000000000000000000000004",
                        .xMax = "0.00000000000000000000000006",
                        .yMin = "0.99999999999999999999999996",
                        .yMax = "1.00000000000000000000000006",
                        .iterations = iterations,
                        .width = side,
                        .height = side};
}

class DeepWindowTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        startApp();
    }

    // Opens a Mandelbrot window over the record, confirms its dialog and
    // waits for the picture.
    HWND openWindow(const MandelbrotParams& params)
    {
        const std::vector<HWND> before = plotFrames();
        beginThread(MandelbrotWindow::runWindowThread, kWindowStack, new MandelbrotParams(params));
        EXPECT_TRUE(driver->waitDialog("Mandelbrotmenge", 30000));
        driver->press(DID_OK);
        return newFrame(before);
    }

    // The frame opened since `before`, its picture finished.
    HWND newFrame(const std::vector<HWND>& before)
    {
        for (HWND frame : plotFrames()) {
            if (std::find(before.begin(), before.end(), frame) == before.end()) {
                EXPECT_TRUE(waitFinished(frame, 120000));
                return frame;
            }
        }
        ADD_FAILURE() << "no new window";
        return NULLHANDLE;
    }

    // The four bounds Info shows for the window.
    DeepViewport infoView(HWND frame)
    {
        EXPECT_TRUE(driver->contextMenu(clientOf(frame)));
        EXPECT_TRUE(driver->choosePopupItem(IDM_POPUP_INFO));
        EXPECT_TRUE(driver->waitDialog("Einstellungen der Parameter", 30000));
        DeepViewport view{driver->controlText(IDC_MB_X_MIN), driver->controlText(IDC_MB_X_MAX),
                          driver->controlText(IDC_MB_Y_MIN), driver->controlText(IDC_MB_Y_MAX)};
        view.iterations = std::stoi(driver->controlText(IDC_MB_ITERATIONS));
        view.width = std::stoi(driver->controlText(IDC_MB_RESOLUTION_X));
        view.height = std::stoi(driver->controlText(IDC_MB_RESOLUTION_Y));
        driver->press(DID_OK);
        return view;
    }
};

// The dialog shows a deep view's exact texts, and OK with the focus still
// on the first field keeps them: its text is not read back as shown with
// 15 decimals. Info shows the same texts.
TEST_F(DeepWindowTest, DialogAndInfoKeepTheExactTexts)
{
    const DeepViewport view = viewAroundI(60, 400);
    beginThread(MandelbrotWindow::runWindowThread, kWindowStack, new MandelbrotParams(deepRecord(view)));
    ASSERT_TRUE(driver->waitDialog("Mandelbrotmenge", 30000));
    EXPECT_EQ(driver->controlText(IDC_MB_X_MIN), view.xMin);
    EXPECT_EQ(driver->controlText(IDC_MB_Y_MAX), view.yMax);
    driver->focus(IDC_MB_X_MIN);
    driver->press(DID_OK);
    EXPECT_TRUE(driver->noDialog());
    const HWND frame = newFrame({});
    const DeepViewport shown = infoView(frame);
    EXPECT_EQ(shown.xMin, view.xMin);
    EXPECT_EQ(shown.xMax, view.xMax);
    EXPECT_EQ(shown.yMin, view.yMin);
    EXPECT_EQ(shown.yMax, view.yMax);
    closeAndExpectExit(0);
}

// A view long double resolves shows and keeps the written 15 decimals, and
// texts typed beyond them are kept and compared exactly: ends whose long
// doubles coincide are accepted when the texts are in order, refused when
// not.
TEST_F(DeepWindowTest, TypedTextsAreKeptAndComparedExactly)
{
    beginThread(MandelbrotWindow::runWindowThread, kWindowStack, new MandelbrotParams());
    ASSERT_TRUE(driver->waitDialog("Mandelbrotmenge", 30000));
    EXPECT_EQ(driver->controlText(IDC_MB_X_MIN), "-2.500000000000000");
    const std::string low = "0.3000000000000000000000000000001";
    const std::string high = "0.3000000000000000000000000000003";
    driver->type(IDC_MB_X_MIN, high);
    driver->type(IDC_MB_X_MAX, low);
    driver->focus(IDC_MB_Y_MIN);
    EXPECT_EQ(driver->controlText(IDC_MB_X_MIN), high);
    driver->press(DID_OK);
    EXPECT_TRUE(driver->waitDialog("Mandelbrotmenge", 1000)) << "reversed texts must be refused";
    driver->type(IDC_MB_X_MIN, low);
    driver->type(IDC_MB_X_MAX, high);
    driver->type(IDC_MB_Y_MIN, "-0.1");
    driver->type(IDC_MB_Y_MAX, "-0.0999999999999999999999999999998");
    driver->press(DID_OK);
    EXPECT_TRUE(driver->noDialog());
    const HWND frame = newFrame({});
    const DeepViewport shown = infoView(frame);
    EXPECT_EQ(shown.xMin, low);
    EXPECT_EQ(shown.xMax, high);
    EXPECT_EQ(shown.yMin, "-0.100000000000000");
    EXPECT_EQ(shown.yMax, "-0.0999999999999999999999999999998");
    closeAndExpectExit(0);
}

// Closing a deep window while its reference orbit is computed stops the
// computation. The view lies inside the main cardioid at a width of
// 1e-3000 with the most iterations: its centre meets no nucleus, so the
// reference runs to the limit, which at the view's precision takes far
// longer than the wait for the window to go.
TEST_F(DeepWindowTest, ClosingDuringTheReferenceStopsIt)
{
    mpfr_t re;
    mpfr_t im;
    mpfr_init2(re, 10100);
    mpfr_init2(im, 10100);
    mpfr_set_str(re, "-0.1", 10, MPFR_RNDN);
    mpfr_set_str(im, "0.1", 10, MPFR_RNDN);
    const DeepViewport view = viewAround(re, im, "1e-3000", 0.0, 16, 215752192);
    mpfr_clear(re);
    mpfr_clear(im);
    ASSERT_TRUE(needsDeepCounting(view));
    beginThread(MandelbrotWindow::runWindowThread, kWindowStack, new MandelbrotParams(deepRecord(view)));
    ASSERT_TRUE(driver->waitDialog("Mandelbrotmenge", 30000));
    driver->press(DID_OK);
    ASSERT_TRUE(driver->waitFor([&] { return !plotFrames().empty(); }, 30000));
    const HWND frame = plotFrames().front();
    EXPECT_EQ(plotOf(frame)->picture->finished, 0);
    driver->closeFrame(frame);
    EXPECT_TRUE(driver->waitFor([&] { return plotFrames().empty(); }, 30000));
    closeAndExpectExit(0);
}

// A deep window's picture is the written scan over the perturbation counts,
// pel for pel, and agrees with the scan over counts of an MPFR brute force
// but for a few pels.
TEST_F(DeepWindowTest, DeepPictureAgainstTheBruteForce)
{
    const DeepViewport view = viewAroundI(80, 2000);
    ASSERT_TRUE(needsDeepCounting(view));
    const MandelbrotParams record = deepRecord(view);
    const HWND frame = openWindow(record);
    const PlotPicture& picture = *plotOf(frame)->picture;
    const std::optional<ViewPixelCount> counts = ViewPixelCount::of(view);
    ASSERT_TRUE(counts && counts->isDeep());
    EXPECT_TRUE(picturesMatch(picture.bitmap, picture.width, picture.height, scanReference(record, *counts)));

    const std::vector<IterationCount> brute = bruteForceCounts(view, deepPrecisionBits(view), 4);
    const PelSet bruteScan = scanReference(record, [&brute, &view](std::int32_t x, std::int32_t y) {
        return brute[static_cast<std::size_t>(y) * static_cast<std::size_t>(view.width) + static_cast<std::size_t>(x)];
    });
    const PelSet deepScan = scanReference(record, *counts);
    std::size_t differing = 0;
    for (long y = 0; y < view.height; ++y) {
        for (long x = 0; x < view.width; ++x)
            differing += deepScan.count({x, y}) != bruteScan.count({x, y}) ? 1 : 0;
    }
    EXPECT_LE(differing, static_cast<std::size_t>(view.width * view.height / 100));
    closeAndExpectExit(0);
}

// Zooms by box, each into a new window a tenth the size, from the default
// view towards i, far past the width of 1e-16 where long double blocks up:
// each window's picture is the scan over the counts of the view Info shows,
// and those counts keep many values (around i they grow by about one for
// each factor of 2.4 in the distance, so a picture keeps some twenty bands;
// in long double alone the chain falls to 3 counts and then one).
TEST_F(DeepWindowTest, ZoomsByBoxStaySharpPastTheWall)
{
    constexpr std::int32_t kZooms = 30;
    constexpr std::int32_t kSampleStep = 8;
    constexpr std::size_t kCountFloor = 12;
    MandelbrotParams first;
    first.iterations = 3000;
    HWND frame = openWindow(first);
    std::int32_t deepWindows = 0;
    for (std::int32_t zoom = 1; zoom <= kZooms; ++zoom) {
        const DeepViewport view = infoView(frame);
        // i's pixel from the exact texts, and a box a tenth of the picture
        // around it.
        const long precision = 256;
        const BigFloat xMin = *BigFloat::fromDecimalText(view.xMin, precision);
        const BigFloat xMax = *BigFloat::fromDecimalText(view.xMax, precision);
        const BigFloat yMin = *BigFloat::fromDecimalText(view.yMin, precision);
        const BigFloat yMax = *BigFloat::fromDecimalText(view.yMax, precision);
        BigFloat t(precision);
        mpfr_sub(t.get(), xMax.get(), xMin.get(), MPFR_RNDN);
        mpfr_div(t.get(), xMin.get(), t.get(), MPFR_RNDN);
        const auto px = static_cast<LONG>(-mpfr_get_d(t.get(), MPFR_RNDN) * view.width);
        BigFloat up(precision);
        mpfr_ui_sub(up.get(), 1, yMin.get(), MPFR_RNDN);
        mpfr_sub(t.get(), yMax.get(), yMin.get(), MPFR_RNDN);
        mpfr_div(up.get(), up.get(), t.get(), MPFR_RNDN);
        const auto py = static_cast<LONG>(mpfr_get_d(up.get(), MPFR_RNDN) * view.height);
        const LONG half = view.width / 20;
        const std::vector<HWND> before = plotFrames();
        // The whole picture in the client, so that its pels are the
        // client's.
        driver->resize(frame, view.width + 100, view.height + 140);
        const SIZEL client = clientSize(frame);
        ASSERT_GE(client.cx, view.width);
        ASSERT_GE(client.cy, view.height);
        driver->doubleClick(clientOf(frame), px - half, py - half);
        driver->pointerMove(clientOf(frame), px + half, py + half);
        driver->click(clientOf(frame), px + half, py + half);
        ASSERT_TRUE(driver->waitDialog("Mandelbrotmenge", 30000)) << "zoom " << zoom;
        driver->press(DID_OK);
        const HWND next = newFrame(before);
        ASSERT_NE(next, NULLHANDLE);
        driver->closeFrame(frame);
        frame = next;

        const DeepViewport zoomed = infoView(frame);
        const std::optional<ViewPixelCount> counts = ViewPixelCount::of(zoomed);
        ASSERT_TRUE(counts) << "zoom " << zoom;
        std::set<IterationCount> seen;
        for (std::int32_t y = 0; y < zoomed.height; y += kSampleStep) {
            for (std::int32_t x = 0; x < zoomed.width; x += kSampleStep)
                seen.insert((*counts)(x, y));
        }
        EXPECT_GE(seen.size(), kCountFloor) << "zoom " << zoom << ": " << zoomed.xMin << " … " << zoomed.xMax;
        // Info's texts are a deep view's own; a view long double resolves
        // shows them only to a 1024th of a pixel, which may move the
        // scan's borders, and its pictures are compared elsewhere.
        if (!needsDeepCounting(zoomed))
            continue;
        ++deepWindows;
        MandelbrotParams record = deepRecord(zoomed);
        record.colorMode = first.colorMode;
        const PlotPicture& picture = *plotOf(frame)->picture;
        EXPECT_TRUE(picturesMatch(picture.bitmap, picture.width, picture.height, scanReference(record, *counts)))
            << "zoom " << zoom;
    }
    EXPECT_GE(deepWindows, 3);
    closeAndExpectExit(0);
}

} // namespace
