// Failures inside the plot client window procedure: painting and posting.
#include <gtest/gtest.h>

#include "platform/dos/BeepRecorder.h"
#include "platform/testing/FaultInjector.h"
#include "platform/win/WinApi.h"
#include "plot/UserMessages.h"
#include "support/AppFixture.h"

namespace {

class PlotClientFailureTest : public AppFixture {};

TEST_F(PlotClientFailureTest, FailedDrawingShowsOneBoxUntilTheNextInvalidation)
{
    startApp();
    std::atomic<int> gate{0};
    TestPatternParams params;
    params.gate = &gate;
    HWND frame = openPattern(params);
    // The gate is still 0, so the failure is waiting when the finished picture is first drawn.
    FaultInjector::instance().failNext("WinDrawBitmap");
    gate = 1;
    ASSERT_TRUE(driver->waitFor([&] { return !driver->messageBoxes().empty(); }, 30000));
    HWND box = driver->messageBoxes().front();
    EXPECT_EQ(driver->messageBoxText(box), "WinDrawBitmap");
    EXPECT_EQ(driver->messageBoxCaption(box), "ERROR");
    EXPECT_EQ(WinQueryWindow(box, QW_OWNER), clientOf(frame));
    driver->answerMessageBox(box);
    // A paint that fails must still leave the update region empty. Otherwise the system would keep
    // sending WM_PAINT, and each further failure could bring up another box.
    EXPECT_TRUE(driver->messageBoxes().empty());
    RECTL update;
    EXPECT_FALSE(WinQueryUpdateRect(clientOf(frame), &update));
    closeAndExpectExit(0);
}

TEST_F(PlotClientFailureTest, CloseWhosePostFailsBeepsAndTheWindowStays)
{
    startApp();
    HWND frame = openPattern(TestPatternParams{});
    ASSERT_TRUE(waitFinished(frame));
    // Armed after the finish, so that no progress message posted by the calculation can use up the
    // failure.
    FaultInjector::instance().failNext("WinPostMsg");
    // Sent, not posted: the client procedure runs before this returns, and the test's own call
    // does not meet the armed WinPostMsg failure.
    WinSendMsg(clientOf(frame), WM_CLOSE, nullptr, nullptr);
    driver->waitIdle();
    EXPECT_EQ(BeepRecorder::instance().count(), 1u);
    EXPECT_EQ(plotFrames().size(), 1u);
    closeAndExpectExit(0);
}

TEST_F(PlotClientFailureTest, MessagesBeforeAttachGoToTheDefaultProcedure)
{
    startApp();
    HWND frame = openPattern(TestPatternParams{});
    ASSERT_TRUE(waitFinished(frame));
    HWND client = clientOf(frame);
    PlotWindow* window = plotOf(frame);
    // Clearing the window pointer puts the client back into its state before attaching. The three
    // messages must then return null without touching the picture, and the unchanged title shows
    // that the progress value 10 was ignored.
    WinSetWindowPtr(client, 0, nullptr);
    EXPECT_EQ(WinSendMsg(client, UM_PROGRESS, MPFROMLONG(10), nullptr), nullptr);
    EXPECT_EQ(WinSendMsg(client, WM_HSCROLL, nullptr, MPFROM2SHORT(0, SB_LINERIGHT)), nullptr);
    EXPECT_EQ(WinSendMsg(client, UM_COPY, nullptr, nullptr), nullptr);
    EXPECT_EQ(driver->text(frame), "TestPattern");
    // Put back before closing, so that the close reaches the window object again.
    WinSetWindowPtr(client, 0, window);
    closeAndExpectExit(0);
}

}  // namespace
