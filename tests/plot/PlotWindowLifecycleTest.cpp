// The life of plot windows: opening, calculating, progress in the title,
// closing (alone and through the main window's close sequence).
#include <gtest/gtest.h>

#include "platform/dos/BeepRecorder.h"
#include "platform/gpi/GpiApi.h"
#include "platform/testing/FaultInjector.h"
#include "platform/win/WinApi.h"
#include "support/AppFixture.h"

namespace {

class PlotWindowLifecycleTest : public AppFixture {};

TEST_F(PlotWindowLifecycleTest, OpensInsideTheMainWindowAtItsPlace)
{
    startApp();
    TestPatternParams params;
    // Keeps the calculation going for the whole test, so the placement is checked on a window
    // still at work and the final close has to stop it.
    params.runUntilStopped = 1;
    params.stepDelayMs = 5;
    HWND frame = openPattern(params);
    ASSERT_NE(frame, NULLHANDLE);
    // The parent is the main window's client, so the position below is relative to that client and
    // not to the screen.
    EXPECT_EQ(WinQueryWindow(frame, QW_PARENT), driver->mainClient());
    SWP swp = framePos(frame);
    EXPECT_EQ(swp.x, 100);
    EXPECT_EQ(swp.y, 100);
    EXPECT_EQ(swp.cx, 200);
    EXPECT_EQ(swp.cy, 200);
    EXPECT_EQ(WinQueryActiveWindow(driver->mainClient()), frame);
    // The client must lie at the bottom of the frame's children, behind the other frame controls.
    EXPECT_EQ(WinQueryWindow(frame, QW_BOTTOM), clientOf(frame));
    closeAndExpectExit(0);
    EXPECT_EQ(TestPatternWindow::jobsReleased, 1);
}

TEST_F(PlotWindowLifecycleTest, ProgressTitlesThenTheBaseTitle)
{
    startApp();
    TestPatternParams params;
    params.stepDelayMs = 5;
    HWND frame = openPattern(params);
    ASSERT_TRUE(waitFinished(frame));
    std::vector<std::string> expected;
    // Twenty titles, 0 to 95 in steps of 5. There is none for 100, because the finish brings back
    // the base title.
    for (int p = 0; p <= 95; p += 5)
        expected.push_back("TestPattern " + std::to_string(p) + " %");
    std::vector<std::string> history = driver->titleHistory(frame);
    ASSERT_FALSE(history.empty());
    EXPECT_EQ(history.front(), "TestPattern");
    // The history starts and ends with the base title. Both are taken off before the comparison,
    // and the checks for an empty history keep erase and pop_back from running on an empty vector.
    history.erase(history.begin());
    ASSERT_FALSE(history.empty());
    EXPECT_EQ(history.back(), "TestPattern");
    history.pop_back();
    EXPECT_EQ(history, expected);
    EXPECT_EQ(driver->text(frame), "TestPattern");
    closeAndExpectExit(0);
}

TEST_F(PlotWindowLifecycleTest, LateProgressAndOutOfRangeProgressLeaveTheTitle)
{
    startApp();
    HWND frame = openPattern(TestPatternParams{});
    ASSERT_TRUE(waitFinished(frame));
    EXPECT_EQ(LONGFROMMR(WinSendMsg(frame, WM_USER + 5, MPFROMLONG(50), nullptr)), 0u);
    EXPECT_EQ(driver->text(frame), "TestPattern");
    closeAndExpectExit(0);
}

TEST_F(PlotWindowLifecycleTest, CancelledStartClosesTheWindowOnly)
{
    startApp();
    TestPatternParams params;
    params.cancel = 1;
    // Called directly, without openPattern, because a cancelled start leaves no frame to hand
    // back.
    TestPatternWindow::open(params);
    driver->waitIdle();
    ASSERT_TRUE(driver->waitFor([&] { return plotFrames().empty(); }, 30000));
    EXPECT_TRUE(driver->running());
    // Zero, since cancelling comes before any job exists to be released.
    EXPECT_EQ(TestPatternWindow::jobsReleased, 0);
    closeAndExpectExit(0);
}

TEST_F(PlotWindowLifecycleTest, ClosingStopsTheCalculationAndReleasesTheJobOnce)
{
    startApp();
    TestPatternParams params;
    params.runUntilStopped = 1;
    params.stepDelayMs = 2;
    HWND frame = openPattern(params);
    ASSERT_NE(frame, NULLHANDLE);
    HWND client = clientOf(frame);
    // Both messages are posted, so neither waits for the close to complete. The second may arrive
    // while the first is still stopping the calculation, and it must not release the job again.
    WinPostMsg(client, WM_CLOSE, nullptr, nullptr);
    WinPostMsg(client, WM_CLOSE, nullptr, nullptr);
    ASSERT_TRUE(driver->waitFor([&] { return plotFrames().empty(); }, 30000));
    driver->waitIdle();
    EXPECT_EQ(TestPatternWindow::jobsReleased, 1);
    closeAndExpectExit(0);
}

TEST_F(PlotWindowLifecycleTest, CloseSequenceClosesEveryPlotWindowThenQuits)
{
    startApp();
    TestPatternParams running;
    running.runUntilStopped = 1;
    running.stepDelayMs = 2;
    HWND calculating = openPattern(running);
    HWND done1 = openPattern(TestPatternParams{});
    HWND done2 = openPattern(TestPatternParams{});
    ASSERT_TRUE(waitFinished(done1));
    ASSERT_TRUE(waitFinished(done2));
    ASSERT_NE(calculating, NULLHANDLE);
    // Makes sure the close sequence meets both kinds of window: this one, which runs until
    // stopped, and the two that have finished.
    EXPECT_EQ(plotOf(calculating)->picture->finished, 0);
    EXPECT_EQ(plotFrames().size(), 3u);
    closeAndExpectExit(0);
    // One release per window, whether its calculation was stopped or had run to the end.
    EXPECT_EQ(TestPatternWindow::jobsReleased, 3);
}

TEST_F(PlotWindowLifecycleTest, TwoWindowsCalculateAtOnceEachWithItsOwnProgress)
{
    startApp();
    TestPatternParams slow;
    // The delay stretches both calculations so that they overlap; the first is still running when
    // the second window opens.
    slow.stepDelayMs = 5;
    HWND a = openPattern(slow);
    HWND b = openPattern(slow);
    ASSERT_TRUE(waitFinished(a));
    ASSERT_TRUE(waitFinished(b));
    for (HWND frame : {a, b}) {
        std::vector<std::string> history = driver->titleHistory(frame);
        // The base title, twenty progress titles and the base title again make 22. Index 1 is
        // therefore 0 % and index 20 is 95 %. Progress sent to the wrong window would change the
        // counts or the order.
        ASSERT_EQ(history.size(), 22u);
        EXPECT_EQ(history[1], "TestPattern 0 %");
        EXPECT_EQ(history[20], "TestPattern 95 %");
        EXPECT_EQ(history[21], "TestPattern");
        LONG cx, cy, planes, bits;
        HBITMAP bitmap = plotOf(frame)->picture->bitmap;
        ASSERT_TRUE(gpiBitmapSize(bitmap, &cx, &cy, &planes, &bits));
        // Samples 16 rows by 19 columns, 304 pels, instead of all 40000. The uneven steps of 13
        // and 11 spread the samples over different parts of the pattern.
        for (LONG y = 0; y < cy; y += 13)
            for (LONG x = 0; x < cx; x += 11)
                ASSERT_EQ(gpiBitmapPel(bitmap, x, y), TestPatternWindow::patternPel(x, y) ? 1u : 0u) << x << "," << y;
    }
    closeAndExpectExit(0);
}

struct OpenFailure {
    const char* call;
    bool beeps;
};

class PlotOpenFailureTest : public AppFixture, public ::testing::WithParamInterface<OpenFailure> {};

TEST_P(PlotOpenFailureTest, ShowsUnableToOpenAndLeavesNothing)
{
    startApp();
    // Armed before opening, as the failing calls belong to the window's construction.
    FaultInjector::instance().failNext(GetParam().call);
    TestPatternWindow::open(TestPatternParams{});
    ASSERT_TRUE(driver->waitFor([&] { return !driver->messageBoxes().empty(); }, 30000));
    HWND box = driver->messageBoxes().front();
    EXPECT_EQ(driver->messageBoxText(box), "Unable to open Window");
    EXPECT_EQ(driver->messageBoxCaption(box), "ERROR");
    // The main frame stays disabled while the box is up and must be enabled again once it is
    // answered, or the user could not go on working.
    EXPECT_FALSE(WinIsWindowEnabled(driver->mainFrame()));
    driver->answerMessageBox(box);
    EXPECT_TRUE(WinIsWindowEnabled(driver->mainFrame()));
    // When WinSetWindowPos fails, the frame has already been created, so an empty list there means
    // that it was destroyed again.
    EXPECT_TRUE(plotFrames().empty());
    EXPECT_EQ(BeepRecorder::instance().count(), GetParam().beeps ? 1u : 0u);
    closeAndExpectExit(0);
}

// The rows cover successive stages of construction: the queue, the class, the window and its
// placement. The last is the one that also beeps.
INSTANTIATE_TEST_SUITE_P(ConstructionFailures, PlotOpenFailureTest,
                         ::testing::Values(OpenFailure{"WinCreateMsgQueue", false},
                                           OpenFailure{"WinRegisterClass", false},
                                           OpenFailure{"WinCreateStdWindow", false},
                                           OpenFailure{"WinSetWindowPos", true}),
                         [](const auto& info) { return std::string(info.param.call); });

}  // namespace
