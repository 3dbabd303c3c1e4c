// The bifurcation and Liapunov windows end to end: the picture they draw,
// their progress, their popup commands, stopping and a failed bitmap.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "calc/bifurcation/LogisticMapWindow.h"
#include "calc/liapunov/LiapunovWindow.h"
#include "platform/dos/BeepRecorder.h"
#include "platform/dos/DosApi.h"
#include "platform/gpi/GpiApi.h"
#include "platform/testing/FaultInjector.h"
#include "platform/win/DialogApi.h"
#include "platform/win/WinApi.h"
#include "plot/PlotPopupMenu.h"
#include "resources/dlg.h"
#include "support/AppFixture.h"

namespace {

// Runs each calculation window the way a user would and judges it from outside, by the pels in its
// bitmap, the titles its frame has shown, its beeps and its message boxes. A test starts the
// application, opens a window from the menu or by starting its thread with a parameter record,
// confirms the dialog and then waits for the picture to finish or closes it midway. Expected pels
// are worked out from the mathematics of the logistic map, and expected progress comes from
// steps(). The test ends by closing the application and checking its exit code.
class CalculationWindowTest : public AppFixture {
protected:
    // Starts a window with a record, confirms its dialog and returns its frame.
    template <typename Window, typename Params>
    HWND start(const Params& params)
    {
        // The thread gets its own heap copy of the record, so the caller's params may go out of
        // scope while the window is still running.
        beginThread(Window::runWindowThread, 128000, new Params(params));
        EXPECT_TRUE(driver->waitDialog("", 30000));
        driver->press(DID_OK);
        // With several plot windows open this returns whichever the list puts first, so an earlier
        // window should be gone before the next start.
        return plotFrames().empty() ? NULLHANDLE : plotFrames().front();
    }
    // Progress values shown in the frame's title, in order.
    std::vector<int> progress(HWND frame, const std::string& title)
    {
        // The last progress message may still wait in the window's queue
        // when the picture is already finished.
        driver->waitIdle();
        std::vector<int> values;
        for (const std::string& t : driver->titleHistory(frame)) {
            // The bare title is skipped, as at least two characters must follow the space. stoi
            // then reads the leading digits and ignores what comes after them.
            if (t.size() > title.size() + 2 && t.compare(0, title.size() + 1, title + " ") == 0)
                values.push_back(std::stoi(t.substr(title.size() + 1)));
        }
        return values;
    }
    // Reads the picture's bitmap and not the screen, so the frame must still be open.
    ULONG pel(HWND frame, LONG x, LONG y) { return gpiBitmapPel(plotOf(frame)->picture->bitmap, x, y); }
};

// The progress values expected from 0 up to and including last: steps(5, 95) gives 0, 5, ... 95,
// which is 20 values. A step of 0 would never end.
std::vector<int> steps(int every, int last)
{
    std::vector<int> values;
    for (int p = 0; p <= last; p += every)
        values.push_back(p);
    return values;
}

TEST_F(CalculationWindowTest, DefaultDiagramFromTheMenu)
{
    startApp();
    driver->menu(IDM_LOGISTIC_MAP);
    ASSERT_TRUE(driver->waitDialog("", 30000));
    driver->press(DID_OK);
    HWND frame = plotFrames().front();
    ASSERT_TRUE(waitFinished(frame));
    EXPECT_EQ(driver->text(frame), "LogisticMap");
    EXPECT_EQ(plotOf(frame)->picture->width, 200);
    EXPECT_EQ(plotOf(frame)->picture->height, 200);
    // The diagram's last report is 95; 100 is never posted.
    EXPECT_EQ(progress(frame, "LogisticMap"), steps(5, 95));
    // Below lambda = 3 every column shows the fixed point 1 - 1/lambda alone.
    for (LONG c : {10, 40, 90, 130}) {
        // Column 10 has lambda 1.15 and the fixed point 1 - 1/1.15 = 0.1304, which times 200 is
        // 26.09 and so row 26.
        long double lambda = 1.0L + c * (3.0L / 200);
        LONG row = static_cast<LONG>(200 * (1 - 1 / lambda));
        LONG set = 0;
        for (LONG y = 0; y < 200; ++y)
            set += pel(frame, c, y);
        // A single pel also shows that the orbit had settled before plotting began: in column 130,
        // lambda is 2.95 and the distance to the fixed point shrinks only by a factor of about
        // 0.95 per iteration.
        EXPECT_EQ(set, 1) << "column " << c;
        EXPECT_EQ(pel(frame, c, row), 1u) << "column " << c << " row " << row;
    }
    // Beyond the period doubling a column holds two points.
    LONG set = 0;
    // Column 150 has lambda 3.25, where the orbit alternates between two values.
    for (LONG y = 0; y < 200; ++y)
        set += pel(frame, 150, y);
    EXPECT_EQ(set, 2);
    closeAndExpectExit(0);
}

struct ProgressCase {
    const char* name;
    std::int32_t plotIterations;
    // Expected distance between two progress reports, in percent.
    int every;
};

class ProgressSwitchTest : public CalculationWindowTest, public ::testing::WithParamInterface<ProgressCase> {};

// 200 columns of 12500 + P iterations: 5000000 still reports every 5 %,
// one more iteration per column every percent.
TEST_P(ProgressSwitchTest, LargeJobsReportEveryPercent)
{
    startApp();
    LogisticMapParams params;
    // The column count stays at its default of 200, on which the threshold depends: 200 * (12500 +
    // 12500) is 5000000, and one more plotted iteration makes it 5000200.
    params.transientIterations = 12500;
    params.plotIterations = GetParam().plotIterations;
    params.resolutionY = 60;
    params.clipTo = 0.5L;
    HWND frame = start<LogisticMapWindow>(params);
    ASSERT_TRUE(waitFinished(frame, 60000));
    EXPECT_EQ(progress(frame, "LogisticMap"), steps(GetParam().every, 100 - GetParam().every));
    closeAndExpectExit(0);
}

INSTANTIATE_TEST_SUITE_P(Threshold, ProgressSwitchTest,
                         ::testing::Values(ProgressCase{"Exactly5000000", 12500, 5},
                                           ProgressCase{"OneMore", 12501, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CalculationWindowTest, ClosingDuringTheTransientStopsTheThread)
{
    startApp();
    LogisticMapParams params;
    params.resolutionX = 9999;
    // Nearly ten thousand columns of a million iterations each keep the calculation running until
    // the close.
    params.transientIterations = 999999;
    HWND frame = start<LogisticMapWindow>(params);
    ASSERT_NE(frame, NULLHANDLE);
    EXPECT_EQ(plotOf(frame)->picture->finished, 0);
    // Progress handled before the close is fine; none may follow it.
    driver->closeFrame(frame);
    // Counted once the close has been handled and compared after the frame is gone, so a late
    // progress message would show as an extra title.
    std::size_t titles = driver->titleHistory(frame).size();
    EXPECT_TRUE(driver->waitFor([&] { return plotFrames().empty(); }, 30000));
    EXPECT_EQ(driver->titleHistory(frame).size(), titles);
    closeAndExpectExit(0);
}

TEST_F(CalculationWindowTest, PopupCommandsFollowThePicturesState)
{
    startApp();
    LogisticMapParams params;
    params.resolutionX = 9999;
    params.transientIterations = 999999;
    HWND running = start<LogisticMapWindow>(params);
    ASSERT_TRUE(driver->contextMenu(clientOf(running)));
    EXPECT_TRUE(driver->popupItemEnabled(IDM_POPUP_INFO));
    EXPECT_FALSE(driver->popupItemEnabled(IDM_POPUP_COPY));
    EXPECT_FALSE(driver->popupItemEnabled(IDM_POPUP_WRITE));
    EXPECT_EQ(driver->popupItemText(IDM_POPUP_WRITE), "~Write");
    driver->choosePopupItem(IDM_POPUP_COPY);
    EXPECT_EQ(BeepRecorder::instance().count(), 0u) << "a disabled item is not chosen";
    // Posting the command directly bypasses the disabled menu item and reaches the window's own
    // check. The post only queues it, hence the wait before counting beeps.
    WinPostMsg(clientOf(running), WM_COMMAND, MPFROMSHORT(IDM_POPUP_COPY), nullptr);
    driver->waitIdle();
    EXPECT_EQ(BeepRecorder::instance().count(), 1u) << "the command itself beeps while calculating";
    driver->closeFrame(running);
    // The first window must be gone, or start() could return its frame instead of the new one.
    ASSERT_TRUE(driver->waitFor([&] { return plotFrames().empty(); }, 30000));

    HWND done = start<LogisticMapWindow>(LogisticMapParams{});
    ASSERT_TRUE(waitFinished(done));
    ASSERT_TRUE(driver->contextMenu(clientOf(done)));
    EXPECT_TRUE(driver->popupItemEnabled(IDM_POPUP_COPY));
    EXPECT_TRUE(driver->popupItemEnabled(IDM_POPUP_WRITE));
    driver->choosePopupItem(IDM_POPUP_COPY);
    EXPECT_NE(driver->clipboardBitmap(), NULLHANDLE);
    closeAndExpectExit(0);
}

TEST_F(CalculationWindowTest, FailedBitmapBeepsForEveryPointAndStillFinishes)
{
    startApp();
    LogisticMapParams params;
    params.resolutionX = 51;
    params.plotIterations = 2;
    // Armed before the thread starts, so that the picture's own bitmap is the one that fails.
    FaultInjector::instance().failNext("GpiCreateBitmap");
    beginThread(LogisticMapWindow::runWindowThread, 128000, new LogisticMapParams(params));
    ASSERT_TRUE(driver->waitDialog("", 30000));
    driver->press(DID_OK);
    ASSERT_TRUE(driver->waitFor([&] { return !driver->messageBoxes().empty(); }, 30000));
    EXPECT_EQ(driver->messageBoxText(driver->messageBoxes().front()), "Error GpiCreateBitmap !");
    driver->answerMessageBox(driver->messageBoxes().front());
    HWND frame = plotFrames().front();
    ASSERT_TRUE(waitFinished(frame));
    // 51 columns of 2 plotted points give 102 beeps. Comparing the whole list also rules out extra
    // or different ones.
    EXPECT_EQ(BeepRecorder::instance().beeps(), std::vector<BeepRecord>(51 * 2, BeepRecord{60, 100}));
    closeAndExpectExit(0);
}

TEST_F(CalculationWindowTest, LiapunovDefaultsDrawTheZeroLineAndTheEstimates)
{
    startApp();
    HWND frame = start<LiapunovWindow>(LiapunovParams{});
    ASSERT_TRUE(waitFinished(frame, 30000));
    EXPECT_EQ(driver->text(frame), "Liapunov Exponent");
    EXPECT_EQ(plotOf(frame)->picture->width, 400);
    EXPECT_EQ(plotOf(frame)->picture->height, 400);
    // Row 200 is the zero line: the exponent range from -3 to 3 covers 400 rows, and (0 + 3) * 400
    // / 6 = 200.
    for (LONG x : {0, 1, 200, 399})
        EXPECT_EQ(pel(frame, x, 200), 1u) << x;
    // The 400th sum of 3/400 stays just below 4, so a 401st column is
    // computed (outside the bitmap) and its step posts 100 %.
    EXPECT_EQ(progress(frame, "Liapunov Exponent"), steps(5, 100));
    closeAndExpectExit(0);
}

TEST_F(CalculationWindowTest, LiapunovPeriodOneAndTheSuperstableColumn)
{
    startApp();
    LiapunovParams one;
    one.periodT = 1;
    one.resolutionX = 60;
    HWND flat = start<LiapunovWindow>(one);
    ASSERT_TRUE(waitFinished(flat));
    // ln 0.3 is about -1.204; adding 3 and multiplying by 66.67 gives 119.7, cut to row 119. The
    // same row is expected in all 60 columns, whatever their lambda.
    LONG row = static_cast<LONG>((std::log(0.3L) + 3.0L) * (400.0L / 6.0L));
    EXPECT_EQ(row, 119);
    for (LONG x = 0; x < 60; ++x)
        ASSERT_EQ(pel(flat, x, row), 1u) << x;
    driver->closeFrame(flat);

    LiapunovParams superstable;
    // Puts lambda = 2 exactly on column 0. Its fixed point is 0.5, where the slope lambda * (1 -
    // 2x) is 0 and the logarithm has no finite value.
    superstable.lambdaMin = 2.0L;
    superstable.lambdaMax = 2.5L;
    superstable.resolutionX = 60;
    HWND frame = start<LiapunovWindow>(superstable);
    ASSERT_TRUE(waitFinished(frame));
    EXPECT_EQ(pel(frame, 0, 0), 1u) << "D = 0 at lambda 2 lands on row 0";
    closeAndExpectExit(0);
}

TEST_F(CalculationWindowTest, ClosingALiapunovCalculationWaitsForItsThread)
{
    startApp();
    LiapunovParams params;
    params.resolutionX = 9999;
    params.periodT = 999999;
    HWND frame = start<LiapunovWindow>(params);
    ASSERT_NE(frame, NULLHANDLE);
    // Copied before the close, because the picture cannot be reached through the frame once the
    // window is gone.
    TID calc = plotOf(frame)->picture->calcThread;
    driver->closeFrame(frame);
    ASSERT_TRUE(driver->waitFor([&] { return plotFrames().empty(); }, 30000));
    // DCWW_NOWAIT returns at once, with an error if the thread is still running, so NO_ERROR shows
    // that the window did not disappear ahead of its calculation.
    EXPECT_EQ(DosWaitThread(&calc, DCWW_NOWAIT), NO_ERROR) << "the thread has ended";
    closeAndExpectExit(0);
}

}  // namespace
