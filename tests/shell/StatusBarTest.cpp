// The main window's status line, headless: the readout of the pointer over
// a plot window's picture, taken back when the pointer leaves or the
// window closes, and the progress of the active plot window.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "calc/bifurcation/BifurcationReadout.h"
#include "calc/bifurcation/LogisticMapWindow.h"
#include "platform/dos/DosApi.h"
#include "platform/gpi/GpiApi.h"
#include "platform/input/InputRouter.h"
#include "platform/win/DialogApi.h"
#include "platform/win/StatusLine.h"
#include "platform/win/WinApi.h"
#include "plot/UserMessages.h"
#include "resources/dlg.h"
#include "shell/StatusBoard.h"
#include "support/AppFixture.h"

namespace {

class StatusBarTest : public AppFixture {
protected:
    // Starts a bifurcation window with a record and confirms its dialog.
    HWND startDiagram(const LogisticMapParams& params)
    {
        const std::size_t before = plotFrames().size();
        beginThread(LogisticMapWindow::runWindowThread, 128000, new LogisticMapParams(params));
        EXPECT_TRUE(driver->waitDialog("", 30000));
        driver->press(DID_OK);
        EXPECT_TRUE(driver->waitFor([&] { return plotFrames().size() == before + 1; }, 30000));
        return plotFrames().front();
    }
    // A diagram that computes for minutes unless it is closed.
    HWND startLongDiagram()
    {
        LogisticMapParams params;
        params.resolutionX = 9999;
        params.transientIterations = 999999;
        return startDiagram(params);
    }
    std::string statusText()
    {
        char text[200];
        WinQueryStatusText(driver->mainFrame(), sizeof text, text);
        return text;
    }
    LONG shownProgress() { return WinQueryShownProgress(driver->mainFrame()); }
    const BifurcationInput& inputOf(HWND frame) { return static_cast<LogisticMapJob*>(plotOf(frame)->job)->input; }
};

// With the window as large as the picture, client point and pel coincide:
// pel (100, 100) of the default diagram is lambda 2.5, x 0.5.
TEST_F(StatusBarTest, PointerOverTheDiagramShowsItsPlace)
{
    startApp();
    HWND frame = startDiagram(LogisticMapParams{});
    ASSERT_TRUE(waitFinished(frame));
    driver->resize(frame, 400, 400);
    ASSERT_EQ(clientSize(frame).cx, 200);
    ASSERT_EQ(clientSize(frame).cy, 200);
    EXPECT_EQ(statusText(), "");
    driver->pointerMove(clientOf(frame), 100, 100);
    EXPECT_EQ(statusText(), "lambda = 2.50   x = 0.500");
    driver->pointerMove(clientOf(frame), 0, 199);
    EXPECT_EQ(statusText(), bifurcationReadout(inputOf(frame), 0, 199));
    // Over the main window's free area the readout goes.
    driver->pointerMove(driver->mainClient(), 5, 5);
    EXPECT_EQ(statusText(), "");
    closeAndExpectExit(0);
}

// Scrolled, the pel under the pointer is the one the window paints there:
// the readout follows the scroll position on both axes.
TEST_F(StatusBarTest, ReadoutFollowsTheScrollPosition)
{
    startApp();
    HWND frame = startDiagram(LogisticMapParams{});
    ASSERT_TRUE(waitFinished(frame));
    ASSERT_TRUE(barShown(frame, FID_HORZSCROLL));
    ASSERT_TRUE(barShown(frame, FID_VERTSCROLL));
    for (int i = 0; i < 7; ++i)
        driver->scroll(frame, FID_HORZSCROLL, SB_LINERIGHT, 0);
    for (int i = 0; i < 5; ++i)
        driver->scroll(frame, FID_VERTSCROLL, SB_LINERIGHT, 0);
    const PlotView& view = *plotOf(frame)->view;
    ASSERT_EQ(view.horzPos, 7);
    ASSERT_EQ(view.vertPos, 5);
    // The client shows pel (x + 7, y + 5) at (x, y): at plotted pels with
    // an empty one above, the client changes colour as the bitmap does, and
    // the readout is that pel's.
    const SIZEL client = clientSize(frame);
    HBITMAP bitmap = plotOf(frame)->picture->bitmap;
    LONG found = 0;
    for (LONG x = 0; x < client.cx && found < 3; x += 9) {
        for (LONG y = 0; y + 1 < client.cy && found < 3; ++y) {
            if (gpiBitmapPel(bitmap, x + 7, y + 5) != 1 || gpiBitmapPel(bitmap, x + 7, y + 6) != 0)
                continue;
            EXPECT_NE(clientSurfacePel(frame, x, y), clientSurfacePel(frame, x, y + 1)) << x << "," << y;
            driver->pointerMove(clientOf(frame), x, y);
            EXPECT_EQ(statusText(), bifurcationReadout(inputOf(frame), x + 7, y + 5)) << x << "," << y;
            ++found;
        }
    }
    EXPECT_EQ(found, 3);
    closeAndExpectExit(0);
}

// Wherever the pointer goes from the picture, the readout goes with it,
// unless the pointer reaches another picture, whose readout then shows.
TEST_F(StatusBarTest, LeavingThePictureTakesItsReadoutBack)
{
    startApp();
    HWND first = startDiagram(LogisticMapParams{});
    ASSERT_TRUE(waitFinished(first));
    HWND second = startDiagram(LogisticMapParams{});
    ASSERT_TRUE(waitFinished(second));
    ASSERT_TRUE(InputRouter::moveFrame(second, 400, 100));
    driver->waitIdle();
    SWP frame = framePos(first);
    struct Destination {
        const char* name;
        HWND window;
        POINTL at;
        bool cleared;
    };
    const Destination destinations[] = {
        {"the main window's free area", driver->mainClient(), {700, 500}, true},
        {"its own title bar", first, {frame.cx / 2, frame.cy - 5}, true},
        {"its own frame border", first, {1, frame.cy / 2}, true},
        {"the other picture", clientOf(second), {20, 30}, false},
    };
    for (const Destination& d : destinations) {
        SCOPED_TRACE(d.name);
        driver->pointerMove(clientOf(first), 30, 40);
        ASSERT_EQ(statusText(), bifurcationReadout(inputOf(first), 30, 40));
        driver->pointerMove(d.window, d.at.x, d.at.y);
        EXPECT_EQ(statusText(), d.cleared ? std::string() : bifurcationReadout(inputOf(second), 20, 30));
    }
    closeAndExpectExit(0);
}

// A dialog's note shows over the readout for a few seconds; the readout
// goes on underneath and is what the line shows once the note is gone.
TEST_F(StatusBarTest, NoteShowsOverTheReadoutForAFewSeconds)
{
    startApp();
    HWND frame = startDiagram(LogisticMapParams{});
    ASSERT_TRUE(waitFinished(frame));
    driver->pointerMove(clientOf(frame), 30, 40);
    ASSERT_EQ(statusText(), bifurcationReadout(inputOf(frame), 30, 40));
    const auto shown = std::chrono::steady_clock::now();
    StatusBoard::showNote("Lambda (min): a number from 0 to 4");
    EXPECT_EQ(statusText(), "Lambda (min): a number from 0 to 4");
    driver->pointerMove(clientOf(frame), 50, 60);
    EXPECT_EQ(statusText(), "Lambda (min): a number from 0 to 4");
    ASSERT_TRUE(driver->waitFor([&] { return statusText() == bifurcationReadout(inputOf(frame), 50, 60); }, 30000));
    EXPECT_GE(std::chrono::steady_clock::now() - shown, std::chrono::milliseconds(StatusBoard::NOTE_MS));
    closeAndExpectExit(0);
}

// A window takes back only its own readout: closing another leaves it,
// closing the window it came from clears it.
TEST_F(StatusBarTest, ClosingTakesBackOnlyTheWindowsOwnReadout)
{
    startApp();
    HWND first = startDiagram(LogisticMapParams{});
    ASSERT_TRUE(waitFinished(first));
    HWND second = startDiagram(LogisticMapParams{});
    ASSERT_TRUE(waitFinished(second));
    driver->pointerMove(clientOf(second), 20, 30);
    const std::string shown = statusText();
    EXPECT_NE(shown, "");
    driver->closeFrame(first);
    ASSERT_TRUE(driver->waitFor([&] { return plotFrames().size() == 1; }, 30000));
    EXPECT_EQ(statusText(), shown);
    driver->closeFrame(second);
    ASSERT_TRUE(driver->waitFor([&] { return plotFrames().empty(); }, 30000));
    EXPECT_EQ(statusText(), "");
    closeAndExpectExit(0);
}

// While the picture is computed there is nothing to read out, and the
// status line shows the active window's progress: none for a finished
// window, the calculating one's once it is active, none once it closed.
TEST_F(StatusBarTest, ProgressIsTheActiveWindows)
{
    startApp();
    EXPECT_EQ(shownProgress(), STATUS_NO_PROGRESS);
    HWND running = startLongDiagram();
    ASSERT_TRUE(driver->waitFor([&] { return shownProgress() >= 0; }, 30000));
    EXPECT_EQ(plotOf(running)->picture->finished, 0);
    driver->pointerMove(clientOf(running), 10, 10);
    EXPECT_EQ(statusText(), "");
    HWND finished = startDiagram(LogisticMapParams{});
    ASSERT_TRUE(waitFinished(finished));
    EXPECT_EQ(WinQueryActiveWindow(driver->mainClient()), finished);
    EXPECT_EQ(WinQueryStatusProgress(finished), STATUS_NO_PROGRESS);
    EXPECT_EQ(shownProgress(), STATUS_NO_PROGRESS);
    EXPECT_GE(WinQueryStatusProgress(running), 0);
    // Both opened at the same place: the finished one moves off, and a
    // press on the calculating one makes it the active one.
    ASSERT_TRUE(InputRouter::moveFrame(finished, 400, 100));
    driver->waitIdle();
    driver->click(clientOf(running), 10, 10);
    EXPECT_EQ(WinQueryActiveWindow(driver->mainClient()), running);
    EXPECT_TRUE(driver->waitFor(
        [&] {
            const LONG own = WinQueryStatusProgress(running);
            return own >= 0 && shownProgress() == own;
        },
        30000));
    driver->closeFrame(running);
    ASSERT_TRUE(driver->waitFor([&] { return plotFrames().size() == 1; }, 30000));
    EXPECT_EQ(shownProgress(), STATUS_NO_PROGRESS);
    closeAndExpectExit(0);
}

// The progress goes with the calculation's end, and the title keeps its
// own progress text meanwhile.
TEST_F(StatusBarTest, ProgressEndsWithTheCalculation)
{
    startApp();
    LogisticMapParams params;
    params.transientIterations = 12500;
    params.plotIterations = 12501;
    params.resolutionY = 60;
    HWND frame = startDiagram(params);
    ASSERT_TRUE(waitFinished(frame, 60000));
    EXPECT_EQ(WinQueryStatusProgress(frame), STATUS_NO_PROGRESS);
    EXPECT_EQ(shownProgress(), STATUS_NO_PROGRESS);
    const std::vector<std::string> titles = driver->titleHistory(frame);
    ASSERT_GE(titles.size(), 3u);
    EXPECT_EQ(titles[titles.size() - 2], "LogisticMap 99 %");
    EXPECT_EQ(titles.back(), "LogisticMap");
    closeAndExpectExit(0);
}

} // namespace
