// The graphic construction window end to end: its pictures pel by pel
// against an independent computation, the key-press delay, the pause, the
// Clear commands, the popup's states and the thread's end on close.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>

#include "calc/GraphicConstructionFixture.h"
#include "platform/dos/BeepRecorder.h"
#include "platform/dos/DosApi.h"
#include "platform/win/DialogApi.h"
#include "platform/win/WinApi.h"
#include "plot/PlotPopupMenu.h"
#include "plot/UserMessages.h"
#include "resources/dlg.h"
#include "support/SchedulingProbe.h"

namespace {

using GraphicConstructionWindowTest = ConstructionFixture;

TEST_F(GraphicConstructionWindowTest, RedrawShowsTheCurveOfTheChosenIterate)
{
    startApp();
    open(3.7L, 100, 100);
    ConstructionReference first(100, 100);
    first.curveAndDiagonal(3.7L, 1);
    EXPECT_TRUE(driver->waitFor([&] { return pictureIs(window().picture->bitmap, first); }, 30000))
        << pictureIs(window().picture->bitmap, first);

    choose(IDM_GC_ITERATE);
    ASSERT_TRUE(driver->waitDialog("n-te Iterierte", 30000));
    driver->type(IDC_IT_N, "2");
    driver->press(DID_OK);
    EXPECT_EQ(job().iterateN, 2);
    ConstructionReference second(100, 100);
    second.curveAndDiagonal(3.7L, 2);
    EXPECT_TRUE(driver->waitFor([&] { return pictureIs(window().picture->bitmap, second); }, 30000))
        << pictureIs(window().picture->bitmap, second);
    closeAndExpectExit(0);
}

// The start value 0.2 from column 40 of 200: the first step, then one per
// key press; Clear > Calculation ends the animation and the picture holds
// exactly three steps.
TEST_F(GraphicConstructionWindowTest, KeyPressesReleaseOneCycleEach)
{
    startApp();
    open(2.0L, 200, 200);
    waitForKeys();
    choose(IDM_GC_START_VALUE);
    driver->pointerMove(client(), 40, 10);
    driver->click(client(), 40, 10);
    ASSERT_TRUE(driver->waitDialog("Startwert x0", 30000));
    EXPECT_EQ(driver->controlText(IDC_SV_X0), "0.200000000000000");
    driver->press(DID_OK);
    ASSERT_TRUE(waitPel(40, 50, RED));
    driver->key("a");
    driver->key("a");
    ASSERT_TRUE(waitPel(87, 95, RED));
    choose(IDM_GC_CLEAR_CALCULATION);
    ASSERT_TRUE(waitFinished(frame_));

    ConstructionReference expected(200, 200);
    expected.curveAndDiagonal(2.0L, 1);
    expected.orbit(2.0L, 0.2L, 0, 3);
    EXPECT_TRUE(pictureIs(window().picture->bitmap, expected));
    EXPECT_EQ(job().keyPresses, 0);
    closeAndExpectExit(0);
}

// "Next step" releases a cycle as a key press would, also while the
// keyboard is elsewhere (a key there releases nothing). It is offered only
// while a running animation waits for keys.
TEST_F(GraphicConstructionWindowTest, NextStepReleasesOneCycleWhereverTheFocusIs)
{
    startApp();
    open(2.0L, 200, 200);
    ASSERT_TRUE(driver->contextMenu(client()));
    EXPECT_EQ(driver->popupItemText(IDM_GC_NEXT_STEP), "~Next step\tN");
    EXPECT_FALSE(driver->popupItemEnabled(IDM_GC_NEXT_STEP)) << "time delay";
    driver->choosePopupItem(IDM_GC_INFO);
    driver->press(DID_CANCEL);
    waitForKeys();
    addStartValue(40, "0.2");
    ASSERT_TRUE(waitPel(40, 50, RED));

    ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, driver->mainClient()));
    driver->key("a");
    EXPECT_EQ(job().keyPresses, 0);
    ASSERT_TRUE(driver->contextMenu(client()));
    EXPECT_TRUE(driver->popupItemEnabled(IDM_GC_NEXT_STEP));
    driver->choosePopupItem(IDM_GC_NEXT_STEP);
    EXPECT_TRUE(waitPel(50, 64, RED)) << "step 2";
    choose(IDM_GC_NEXT_STEP);
    ASSERT_TRUE(waitPel(87, 95, RED)) << "step 3";
    choose(IDM_GC_CLEAR_CALCULATION);
    ASSERT_TRUE(waitFinished(frame_));

    ConstructionReference expected(200, 200);
    expected.curveAndDiagonal(2.0L, 1);
    expected.orbit(2.0L, 0.2L, 0, 3);
    EXPECT_TRUE(pictureIs(window().picture->bitmap, expected));
    EXPECT_EQ(job().keyPresses, 0);
    ASSERT_TRUE(driver->contextMenu(client()));
    EXPECT_FALSE(driver->popupItemEnabled(IDM_GC_NEXT_STEP)) << "animation ended";
    driver->choosePopupItem(IDM_GC_INFO);
    driver->press(DID_CANCEL);
    closeAndExpectExit(0);
}

// "Parameters…" restarts the animation in the same window for the new
// lambda, unpaused; Back restarts it for the first one.
TEST_F(GraphicConstructionWindowTest, ParametersAndBackRestartTheAnimationInPlace)
{
    startApp();
    open(3.7L, 100, 100);
    choose(IDM_GC_PAUSE);
    ASSERT_TRUE(driver->contextMenu(client()));
    EXPECT_FALSE(driver->popupItemEnabled(IDM_POPUP_BACK));
    driver->choosePopupItem(IDM_POPUP_PARAMETERS);
    ASSERT_TRUE(driver->waitDialog("Graphic Construction", 30000));
    driver->type(IDC_GC_LAMBDA, "3.2");
    driver->press(DID_OK);
    EXPECT_EQ(plotFrames().size(), 1u);
    EXPECT_EQ(job().lambda, 3.2L);
    ConstructionReference second(100, 100);
    second.curveAndDiagonal(3.2L, 1);
    EXPECT_TRUE(driver->waitFor([&] { return pictureIs(window().picture->bitmap, second); }, 30000))
        << pictureIs(window().picture->bitmap, second);
    ASSERT_TRUE(driver->contextMenu(client()));
    EXPECT_EQ(driver->popupItemText(IDM_GC_PAUSE), "STOP");
    EXPECT_TRUE(driver->popupItemEnabled(IDM_POPUP_BACK));
    driver->choosePopupItem(IDM_POPUP_BACK);
    EXPECT_EQ(job().lambda, 3.7L);
    ConstructionReference first(100, 100);
    first.curveAndDiagonal(3.7L, 1);
    EXPECT_TRUE(driver->waitFor([&] { return pictureIs(window().picture->bitmap, first); }, 30000))
        << pictureIs(window().picture->bitmap, first);
    closeAndExpectExit(0);
}

// The whole road of a user with the diagram still open: the chooser's
// "graphische Konstruktion" on column 40 of a 200 x 200 diagram, lambda 2,
// key presses as the delay and x0 = 0.2. The keys go to the construction,
// one step each; a click on the diagram takes the keyboard there, and a
// click on the construction's title bar brings it back.
TEST_F(GraphicConstructionWindowTest, KeysReachTheConstructionOpenedFromTheDiagram)
{
    startApp();
    driver->menu(IDM_LOGISTIC_MAP);
    ASSERT_TRUE(driver->waitDialog("", 30000));
    driver->press(DID_OK);
    ASSERT_EQ(plotFrames().size(), 1u);
    const HWND diagram = plotFrames().front();
    ASSERT_TRUE(waitFinished(diagram));
    driver->doubleClick(clientOf(diagram), 50, 100);
    ASSERT_TRUE(driver->waitDialog("Funktion wählen", 30000));
    driver->press(IDC_FC_CONSTRUCTION);
    driver->press(DID_OK);
    driver->pointerMove(clientOf(diagram), 40, 60);
    driver->click(clientOf(diagram), 40, 60);
    ASSERT_TRUE(driver->waitDialog("Graphic Construction", 30000));
    driver->type(IDC_GC_LAMBDA, "2");
    driver->type(IDC_GC_RESOLUTION_X, "200");
    driver->type(IDC_GC_RESOLUTION_Y, "200");
    driver->press(DID_OK);
    ASSERT_EQ(plotFrames().size(), 2u);
    frame_ = plotFrames().front();
    ASSERT_NE(frame_, diagram);
    ASSERT_TRUE(driver->waitFor([&] { return plotOf(frame_)->picture->live == 1; }, 30000));
    waitForKeys();
    addStartValue(40, "0.2");
    ASSERT_TRUE(waitPel(40, 50, RED));

    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), client());
    // The construction beside the diagram, so that both can be clicked.
    ASSERT_TRUE(WinSetWindowPos(frame_, NULLHANDLE, 400, 100, 0, 0, SWP_MOVE));
    driver->key(" ");
    EXPECT_TRUE(waitPel(50, 64, RED)) << "step 2 after the first key";
    driver->click(clientOf(diagram), 150, 20);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), clientOf(diagram));
    driver->key("a");
    EXPECT_EQ(job().keyPresses, 0);
    driver->click(WinWindowFromID(frame_, FID_TITLEBAR), 5, 5);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), client());
    driver->key("ENTER");
    EXPECT_TRUE(waitPel(87, 95, RED)) << "step 3 after the key on the construction";
    choose(IDM_GC_CLEAR_CALCULATION);
    ASSERT_TRUE(waitFinished(frame_));

    ConstructionReference expected(200, 200);
    expected.curveAndDiagonal(2.0L, 1);
    expected.orbit(2.0L, 0.2L, 0, 3);
    EXPECT_TRUE(pictureIs(window().picture->bitmap, expected));
    EXPECT_EQ(plotFrames().size(), 2u);
    closeAndExpectExit(0);
}

// A new iterate redraws the picture at the next cycle; the orbit goes on
// from where it was, still stepping with f itself.
TEST_F(GraphicConstructionWindowTest, OrbitsKeepSteppingWithFAfterANewIterate)
{
    startApp();
    open(2.0L, 200, 200);
    waitForKeys();
    addStartValue(40, "0.2");
    ASSERT_TRUE(waitPel(40, 50, RED));
    choose(IDM_GC_ITERATE);
    ASSERT_TRUE(driver->waitDialog("n-te Iterierte", 30000));
    driver->type(IDC_IT_N, "2");
    driver->press(DID_OK);
    driver->key("a");
    ConstructionReference expected(200, 200);
    expected.curveAndDiagonal(2.0L, 2);
    expected.orbit(2.0L, 0.2L, 1, 2);
    EXPECT_TRUE(driver->waitFor([&] { return pictureIs(window().picture->bitmap, expected); }, 30000))
        << pictureIs(window().picture->bitmap, expected);
    closeAndExpectExit(0);
}

enum class PausedChange { NewIterate, ClearPicture };

struct PausedChangeCase {
    const char* name;
    PausedChange change;
    int iterate;
};

void PrintTo(const PausedChangeCase& c, std::ostream* out)
{
    *out << c.name;
}

class GraphicConstructionPausedChangeTest : public ConstructionFixture,
                                            public ::testing::WithParamInterface<PausedChangeCase> {};

// A redraw asked for while the animation waits in its pause comes before
// the first step after resuming: the picture holds the fresh curve and
// that step, neither the step erased by a later redraw nor the old
// picture under it.
TEST_P(GraphicConstructionPausedChangeTest, RedrawComesBeforeTheNextStep)
{
    startApp();
    open(2.0L, 200, 200);
    waitForKeys();
    addStartValue(40, "0.2");
    ASSERT_TRUE(waitPel(40, 50, RED));
    choose(IDM_GC_PAUSE);
    driver->key("a");
    // The press taken, the cycle after the next 15 ms finds the animation
    // paused; the change made while it waits there shows the fault. Made
    // earlier, it is drawn before the pause, and the picture is the same.
    ASSERT_TRUE(driver->waitFor([&] { return job().keyPresses == 0; }, 30000));
    DosSleep(100);
    if (GetParam().change == PausedChange::NewIterate) {
        choose(IDM_GC_ITERATE);
        ASSERT_TRUE(driver->waitDialog("n-te Iterierte", 30000));
        driver->type(IDC_IT_N, std::to_string(GetParam().iterate));
        driver->press(DID_OK);
    } else {
        choose(IDM_GC_CLEAR_PICTURE);
    }
    choose(IDM_GC_PAUSE);
    // The list is locked while a step is made and drawn.
    ASSERT_TRUE(driver->waitFor([&] { return job().startValues.values().front().steps == 2; }, 30000));
    ConstructionReference expected(200, 200);
    expected.curveAndDiagonal(2.0L, GetParam().iterate);
    expected.orbit(2.0L, 0.2L, 1, 2);
    EXPECT_TRUE(pictureIs(window().picture->bitmap, expected));
    closeAndExpectExit(0);
}

const PausedChangeCase pausedChangeCases[] = {
    {"NewIterate", PausedChange::NewIterate, 2},
    {"ClearPicture", PausedChange::ClearPicture, 1},
};

INSTANTIATE_TEST_SUITE_P(Changes, GraphicConstructionPausedChangeTest, ::testing::ValuesIn(pausedChangeCases),
                         [](const ::testing::TestParamInfo<PausedChangeCase>& info) { return info.param.name; });

// While paused no cycle takes a press, so the count shows what was
// counted: key-downs only, and only while there are start values.
TEST_F(GraphicConstructionWindowTest, KeysCountOnlyInKeyModeWithStartValues)
{
    startApp();
    open(2.0L, 200, 200);
    driver->key("a");
    EXPECT_EQ(job().keyPresses, 0);
    waitForKeys();
    choose(IDM_GC_PAUSE);
    driver->key("a");
    EXPECT_EQ(job().keyPresses, 0);
    addStartValue(40, "0.2");
    for (int i = 0; i < 3; ++i)
        driver->key("a");
    EXPECT_EQ(job().keyPresses, 3);
    choose(IDM_GC_CLEAR_VALUES);
    driver->key("a");
    EXPECT_EQ(job().keyPresses, 3);
    EXPECT_NE(pel(40, 50), RED);
    closeAndExpectExit(0);
}

// A wait ended by Clear > Values (seen at the wait's next 100 ms poll)
// takes no press: the next orbit's first step waits again, and one press
// releases exactly its second step.
TEST_F(GraphicConstructionWindowTest, ClearingTheValuesEndsAKeyWaitWithoutAPress)
{
    startApp();
    open(2.0L, 200, 200);
    waitForKeys();
    addStartValue(40, "0.2");
    ASSERT_TRUE(waitPel(40, 50, RED));
    choose(IDM_GC_CLEAR_VALUES);
    DosSleep(200);
    addStartValue(60, "0.3");
    ASSERT_TRUE(waitPel(60, 70, RED));
    DosSleep(300);
    EXPECT_NE(pel(72, 84), RED);
    driver->key("a");
    EXPECT_TRUE(waitPel(72, 84, RED));
    EXPECT_EQ(job().keyPresses, 0);
    closeAndExpectExit(0);
}

TEST_F(GraphicConstructionWindowTest, PauseAndResumeRenameItem400)
{
    startApp();
    open(4.0L, 100, 100);
    ASSERT_TRUE(driver->contextMenu(client()));
    EXPECT_EQ(driver->popupItemText(IDM_GC_PAUSE), "STOP");
    driver->choosePopupItem(IDM_GC_PAUSE);
    EXPECT_EQ(job().paused, 1);
    ASSERT_TRUE(driver->contextMenu(client()));
    EXPECT_EQ(driver->popupItemText(IDM_GC_PAUSE), "WEITER");
    driver->choosePopupItem(IDM_GC_PAUSE);
    EXPECT_EQ(job().paused, 0);
    ASSERT_TRUE(driver->contextMenu(client()));
    EXPECT_EQ(driver->popupItemText(IDM_GC_PAUSE), "STOP");
    driver->choosePopupItem(IDM_GC_INFO);
    ASSERT_TRUE(driver->waitDialog("Einstellungen der Parameter", 30000));
    EXPECT_EQ(driver->controlText(IDC_GC_LAMBDA), "4.000000000000000");
    EXPECT_EQ(driver->controlText(IDC_GC_RESOLUTION_X), "100");
    EXPECT_TRUE(driver->readOnly(IDC_GC_LAMBDA));
    EXPECT_TRUE(driver->readOnly(IDC_GC_RESOLUTION_Y));
    driver->press(DID_CANCEL);
    closeAndExpectExit(0);
}

// "~Save" copies to the clipboard and "~Copy" asks for the BMP file, which
// refuses a colour picture with a beep; both only once the animation ended.
TEST_F(GraphicConstructionWindowTest, SaveAndCopyFollowTheEndOfTheAnimation)
{
    startApp();
    open(3.2L, 100, 100);
    ASSERT_TRUE(driver->contextMenu(client()));
    for (USHORT id : {IDM_GC_PAUSE, IDM_GC_CLEAR, IDM_GC_START_VALUE, IDM_GC_DELAY, IDM_GC_ITERATE})
        EXPECT_TRUE(driver->popupItemEnabled(id)) << id;
    EXPECT_FALSE(driver->popupItemEnabled(IDM_GC_SAVE));
    EXPECT_FALSE(driver->popupItemEnabled(IDM_GC_COPY));
    driver->choosePopupItem(IDM_GC_INFO);
    driver->press(DID_CANCEL);
    BeepRecorder::instance().clear();
    WinPostMsg(client(), WM_COMMAND, MPFROMSHORT(IDM_GC_SAVE), nullptr);
    driver->waitIdle();
    EXPECT_EQ(BeepRecorder::instance().count(), 1u);
    EXPECT_EQ(driver->clipboardBitmap(), NULLHANDLE);

    choose(IDM_GC_CLEAR_CALCULATION);
    ASSERT_TRUE(waitFinished(frame_));
    ASSERT_TRUE(driver->contextMenu(client()));
    for (USHORT id : {IDM_GC_PAUSE, IDM_GC_CLEAR, IDM_GC_START_VALUE, IDM_GC_DELAY, IDM_GC_ITERATE})
        EXPECT_FALSE(driver->popupItemEnabled(id)) << id;
    EXPECT_TRUE(driver->popupItemEnabled(IDM_GC_SAVE));
    EXPECT_TRUE(driver->popupItemEnabled(IDM_GC_COPY));
    EXPECT_TRUE(driver->popupItemEnabled(IDM_GC_INFO));
    driver->choosePopupItem(IDM_GC_SAVE);
    EXPECT_NE(driver->clipboardBitmap(), NULLHANDLE);
    BeepRecorder::instance().clear();
    choose(IDM_GC_COPY);
    EXPECT_EQ(BeepRecorder::instance().count(), 1u);
    EXPECT_EQ(driver->fileDialog(), NULLHANDLE);
    closeAndExpectExit(0);
}

// The client shows part of a 400 x 400 picture scrolled by (50, 30): the
// step drawn on it lands 50 pels left and 30 down of its place in the
// picture.
TEST_F(GraphicConstructionWindowTest, WindowDrawingFollowsTheScrollPositions)
{
    startApp();
    open(2.0L, 400, 400);
    ASSERT_TRUE(barShown(frame_, FID_HORZSCROLL));
    driver->scroll(frame_, FID_HORZSCROLL, SB_SLIDERPOSITION, 50);
    driver->scroll(frame_, FID_VERTSCROLL, SB_SLIDERPOSITION, 30);
    ASSERT_EQ(window().view->horzPos, 50);
    ASSERT_EQ(window().view->vertPos, 30);
    waitForKeys();
    addStartValue(40, "0.2");
    ASSERT_TRUE(waitPel(80, 100, RED));
    EXPECT_TRUE(driver->waitFor([&] { return clientSurfacePel(frame_, 30, 70) == RED; }, 30000));
    EXPECT_NE(clientSurfacePel(frame_, 80, 100), RED);
    closeAndExpectExit(0);
}

enum class Waiting { Paused, ForAKey };

struct CloseCase {
    const char* name;
    Waiting waiting;
    long limitMs;
};

void PrintTo(const CloseCase& c, std::ostream* out)
{
    *out << c.name;
}

class GraphicConstructionCloseTest : public ConstructionFixture, public ::testing::WithParamInterface<CloseCase> {};

// One poll of the pause (300 ms) or of the key wait (100 ms), the 15 ms
// after the cycle, the window's 10 ms poll and a margin; on a loaded
// machine each of the four wake-ups on the way may come as late as the
// probe's worst.
TEST_P(GraphicConstructionCloseTest, ClosingEndsTheThreadWithinOnePoll)
{
    SchedulingProbe probe;
    startApp();
    open(2.0L, 200, 200);
    if (GetParam().waiting == Waiting::Paused) {
        choose(IDM_GC_PAUSE);
    } else {
        waitForKeys();
        addStartValue(40, "0.2");
        ASSERT_TRUE(waitPel(40, 50, RED));
    }
    DosSleep(350);
    const auto before = std::chrono::steady_clock::now();
    driver->closeFrame(frame_);
    ASSERT_TRUE(driver->waitFor([&] { return plotFrames().empty(); }, 30000));
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - before);
    EXPECT_LT(took.count(), GetParam().limitMs + 4 * probe.worstLateness().count())
        << "worst wake-up " << probe.worstLateness().count() << " ms late";
    closeAndExpectExit(0);
}

const CloseCase closeCases[] = {
    {"WhilePaused", Waiting::Paused, 300 + 15 + 10 + 100},
    {"WhileWaitingForAKey", Waiting::ForAKey, 100 + 15 + 10 + 100},
};

INSTANTIATE_TEST_SUITE_P(Waits, GraphicConstructionCloseTest, ::testing::ValuesIn(closeCases),
                         [](const ::testing::TestParamInfo<CloseCase>& info) { return info.param.name; });

// Ten orbits added through the tracker and dialog 4 and cleared again,
// round after round, while the drawing thread steps them every 15 ms.
TEST_F(GraphicConstructionWindowTest, AddingAndClearingWhileSteppingKeepsTheListWhole)
{
    startApp();
    open(4.0L, 100, 100);
    waitMilliseconds("0");
    for (int round = 0; round < 3; ++round) {
        for (LONG column = 5; column < 95; column += 9)
            addStartValue(column, "");
        EXPECT_EQ(job().startValues.size(), 10u);
        choose(IDM_GC_CLEAR_VALUES);
        EXPECT_TRUE(job().startValues.empty());
    }
    closeAndExpectExit(0);
}

} // namespace
