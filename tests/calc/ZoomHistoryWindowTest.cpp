// Zooming and recomputing in the same window: the "Zoom in the same window"
// option, the history of records with Back and Forward (popup and
// Alt+arrows), Zoom out and "Parameters…". Every picture is compared pel by
// pel with a fresh window calculated from the same record.
#include <gtest/gtest.h>

#include "calc/bifurcation/LogisticMapWindow.h"
#include "calc/common/PixelLambda.h"
#include "calc/liapunov/LiapunovWindow.h"
#include "calc/mandelbrot/MandelbrotWindow.h"
#include "platform/dos/BeepRecorder.h"
#include "platform/gpi/GpiApi.h"
#include "platform/testing/FaultInjector.h"
#include "platform/input/InputRouter.h"
#include "platform/win/DialogApi.h"
#include "platform/win/Profile.h"
#include "platform/win/WinApi.h"
#include "plot/PlotHost.h"
#include "plot/PlotPopupMenu.h"
#include "resources/dlg.h"
#include "support/AppFixture.h"

namespace {

// A 100 x 100 record with few iterations keeps the repeated recalculations short, as sameAsFresh
// calculates the whole picture once more. The clip range is left at the record's defaults; the
// zoom test derives its expected clip from them.
LogisticMapParams smallDiagram()
{
    LogisticMapParams p;
    p.lambdaMin = 2.8L;
    p.lambdaMax = 4.0L;
    p.resolutionX = 100;
    p.resolutionY = 100;
    p.transientIterations = 300;
    p.plotIterations = 300;
    return p;
}

// The four bounds are exact in binary, so doubling the ranges stays exact too and the tests can
// compare with EXPECT_EQ instead of a tolerance.
MandelbrotParams smallPlane()
{
    MandelbrotParams p;
    p.xMin = -1.0L;
    p.xMax = 0.5L;
    p.yMin = -0.5L;
    p.yMax = 0.75L;
    p.iterations = 100;
    p.resolutionX = 80;
    p.resolutionY = 60;
    return p;
}

// Compares with plain ==, without a tolerance, since Back and Forward have to bring back the same
// record and not a recalculated one. A field added to the record is left out of the comparison
// until it is added here.
bool sameLogisticRecord(const LogisticMapParams& a, const LogisticMapParams& b)
{
    return a.lambdaMin == b.lambdaMin && a.lambdaMax == b.lambdaMax && a.clipFrom == b.clipFrom &&
        a.clipTo == b.clipTo && a.resolutionX == b.resolutionX && a.resolutionY == b.resolutionY &&
        a.transientIterations == b.transientIterations && a.plotIterations == b.plotIterations;
}

class ZoomHistoryWindowTest : public AppFixture {
protected:
    void TearDown() override
    {
        // The tests store 1 under this key, through the menu or directly. It goes back to 0 here
        // so that the setting of one test does not become the starting state of another.
        Profile::writeInt("Options", "ZoomInSameWindow", 0);
        AppFixture::TearDown();
    }

    // Starts a window with a record and confirms its dialog; its frame.
    template <typename Window, typename Params>
    HWND start(const Params& params)
    {
        // Taken before the thread starts, so that the check after OK proves exactly one new frame,
        // also when sameAsFresh opens a second window beside the first.
        const std::size_t before = plotFrames().size();
        // The record is copied to the heap because the window is still open when this call
        // returns, when PARAMS may be gone. The pointer is handed to the thread and not freed
        // here.
        beginThread(Window::runWindowThread, 128000, new Params(params));
        EXPECT_TRUE(driver->waitFor([&] { return driver->activeDialog() != NULLHANDLE; }, 30000));
        driver->press(DID_OK);
        EXPECT_EQ(plotFrames().size(), before + 1);
        // Relies on plotFrames() listing the newest frame first. Otherwise sameAsFresh would get
        // its own FRAME back, compare it with itself and then close it.
        HWND frame = plotFrames().front();
        EXPECT_TRUE(waitFinished(frame));
        return frame;
    }

    // The cast is unchecked: Window has to be the type the frame was started with. The reference
    // is good only as long as that window exists.
    template <typename Window>
    static Window& windowOf(HWND frame)
    {
        return *static_cast<Window*>(plotOf(frame));
    }

    // Success when a fresh window calculated from RECORD shows exactly
    // the pels of FRAME's picture; the fresh window is closed again.
    template <typename Window, typename Params>
    ::testing::AssertionResult sameAsFresh(HWND frame, const Params& record)
    {
        // A picture still being calculated would differ from the finished one for no real reason,
        // so the wait comes before the fresh window is opened.
        if (!waitFinished(frame))
            return ::testing::AssertionFailure() << "the picture did not finish";
        HWND fresh = start<Window>(record);
        const PlotPicture& shown = *plotOf(frame)->picture;
        const PlotPicture& expected = *plotOf(fresh)->picture;
        ::testing::AssertionResult result = ::testing::AssertionSuccess();
        // The sizes come first because the pel loop runs over the shown picture's size and reads
        // both bitmaps at the same positions.
        if (shown.width != expected.width || shown.height != expected.height) {
            result = ::testing::AssertionFailure() << "size " << shown.width << " x " << shown.height << ", fresh "
                                                   << expected.width << " x " << expected.height;
        } else {
            // Each unequal pel adds 1. The loop does not stop at the first one, so the message
            // tells a single wrong pel from a wholly different picture.
            long differing = 0;
            for (LONG y = 0; y < shown.height; ++y)
                for (LONG x = 0; x < shown.width; ++x)
                    differing += gpiBitmapPel(shown.bitmap, x, y) != gpiBitmapPel(expected.bitmap, x, y);
            if (differing != 0)
                result = ::testing::AssertionFailure() << differing << " pels differ from a fresh calculation";
        }
        // Closed only after the comparison, because EXPECTED refers to a picture that belongs to
        // the fresh window.
        driver->closeFrame(fresh);
        // One frame left means FRAME alone, so sameAsFresh has to be called with no other plot
        // window open; otherwise this wait runs its full 30 seconds.
        driver->waitFor([&] { return plotFrames().size() == 1; }, 30000);
        return result;
    }

    bool optionTicked()
    {
        // TRUE in the first parameter makes the menu bar search its submenus for the item as well.
        // MIA_CHECKED is the mask, so any nonzero answer means ticked.
        HWND bar = WinWindowFromID(driver->mainFrame(), FID_MENU);
        return SHORT1FROMMR(WinSendMsg(bar, MM_QUERYITEMATTR, MPFROM2SHORT(IDM_ZOOM_IN_PLACE, TRUE),
                                       MPFROMSHORT(MIA_CHECKED))) != 0;
    }

    // Opens the popup on FRAME's client and chooses ID.
    void choose(HWND frame, USHORT id)
    {
        // A failing ASSERT leaves only this helper, not the calling test, which goes on with its
        // next line.
        ASSERT_TRUE(driver->contextMenu(clientOf(frame)));
        ASSERT_TRUE(driver->choosePopupItem(id));
    }

    // The chooser's "Plot" box from (X1, Y1) to (X2, Y2) on the diagram.
    void plotBox(HWND frame, LONG x1, LONG y1, LONG x2, LONG y2)
    {
        // The order matters: the double-click gives the first corner and brings up the chooser,
        // "Plot" with OK starts the box, and the last click at the second corner completes it.
        driver->doubleClick(clientOf(frame), x1, y1);
        ASSERT_TRUE(driver->waitDialog("Funktion wählen", 30000));
        driver->press(IDC_FC_PLOT);
        driver->press(DID_OK);
        driver->pointerMove(clientOf(frame), x2, y2);
        driver->click(clientOf(frame), x2, y2);
    }
};

TEST_F(ZoomHistoryWindowTest, OptionIsOffByDefaultAndRemembered)
{
    startApp();
    EXPECT_FALSE(optionTicked());
    // The option shows in three places which have to agree after each toggle: the menu tick, the
    // host's flag and the stored profile value.
    EXPECT_EQ(plotHost().zoomInPlace, 0);
    driver->menu(IDM_ZOOM_IN_PLACE);
    EXPECT_TRUE(optionTicked());
    EXPECT_EQ(plotHost().zoomInPlace, 1);
    // The default of -1 is neither setting, so a key that was never written cannot pass for a
    // stored 0 or 1.
    EXPECT_EQ(Profile::queryInt("Options", "ZoomInSameWindow", -1), 1);
    driver->menu(IDM_ZOOM_IN_PLACE);
    EXPECT_FALSE(optionTicked());
    EXPECT_EQ(plotHost().zoomInPlace, 0);
    EXPECT_EQ(Profile::queryInt("Options", "ZoomInSameWindow", -1), 0);
    closeAndExpectExit(0);
}

TEST_F(ZoomHistoryWindowTest, OptionStartsAsRemembered)
{
    // Written before startApp, since the test is about the value the application finds when it
    // starts.
    Profile::writeInt("Options", "ZoomInSameWindow", 1);
    startApp();
    EXPECT_TRUE(optionTicked());
    EXPECT_EQ(plotHost().zoomInPlace, 1);
    closeAndExpectExit(0);
}

// The box (20, 20)-(70, 80) of a 100 x 100 diagram recomputed in the same
// window, keeping its picture size; Alt+Left and the popup's Forward bring
// back the exact records and pictures.
TEST_F(ZoomHistoryWindowTest, PlotBoxZoomsInPlaceWithBackAndForward)
{
    startApp();
    driver->menu(IDM_ZOOM_IN_PLACE);
    const LogisticMapParams first = smallDiagram();
    HWND frame = start<LogisticMapWindow>(first);
    // The reference is kept for the whole test, which works because a zoom in place changes the
    // record and picture of the same window object.
    auto& window = windowOf<LogisticMapWindow>(frame);
    ASSERT_TRUE(driver->contextMenu(clientOf(frame)));
    // A new window holds a single record, so there is nothing to step to in either direction,
    // while Zoom out is possible at once.
    EXPECT_FALSE(driver->popupItemEnabled(IDM_POPUP_BACK));
    EXPECT_FALSE(driver->popupItemEnabled(IDM_POPUP_FORWARD));
    EXPECT_TRUE(driver->popupItemEnabled(IDM_POPUP_ZOOM_OUT));
    EXPECT_EQ(driver->popupItemText(IDM_POPUP_BACK), "~Back\tAlt+Left");
    driver->dismissPopup();

    plotBox(frame, 20, 20, 70, 80);
    EXPECT_EQ(plotFrames().size(), 1u) << "no new window";
    // Copied from the first record because only the two ranges change; both resolutions and
    // iteration counts have to survive the zoom. The bounds come from valueOfPixel and not from
    // decimal literals, as the records are compared exactly.
    LogisticMapParams zoomed = first;
    zoomed.lambdaMin = valueOfPixel(first.lambdaMin, first.lambdaMax, 20, 100);
    zoomed.lambdaMax = valueOfPixel(first.lambdaMin, first.lambdaMax, 70, 100);
    zoomed.clipFrom = valueOfPixel(first.clipFrom, first.clipTo, 20, 100);
    zoomed.clipTo = valueOfPixel(first.clipFrom, first.clipTo, 80, 100);
    ASSERT_NE(window.shownRecord(), nullptr);
    EXPECT_TRUE(sameLogisticRecord(*window.shownRecord(), zoomed));
    EXPECT_TRUE(sameAsFresh<LogisticMapWindow>(frame, zoomed));

    // sameAsFresh has opened and closed another window in between, so the focus is set back to
    // this client before the key is sent.
    ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, clientOf(frame)));
    ASSERT_TRUE(driver->key("ALT+LEFT"));
    EXPECT_TRUE(sameLogisticRecord(*window.shownRecord(), first));
    EXPECT_TRUE(sameAsFresh<LogisticMapWindow>(frame, first));
    ASSERT_TRUE(driver->contextMenu(clientOf(frame)));
    // Back has reached the oldest record, and the zoomed one now lies ahead of it.
    EXPECT_FALSE(driver->popupItemEnabled(IDM_POPUP_BACK));
    EXPECT_TRUE(driver->popupItemEnabled(IDM_POPUP_FORWARD));
    // Chooses from the popup opened above for the two checks, so no second contextMenu call is
    // needed.
    driver->choosePopupItem(IDM_POPUP_FORWARD);
    EXPECT_TRUE(sameLogisticRecord(*window.shownRecord(), zoomed));
    EXPECT_TRUE(sameAsFresh<LogisticMapWindow>(frame, zoomed));
    ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, clientOf(frame)));
    // Back and Forward follow each other without a wait for the picture, so the second step may
    // come while the first is still calculating.
    ASSERT_TRUE(driver->key("ALT+LEFT"));
    ASSERT_TRUE(driver->key("ALT+RIGHT"));
    EXPECT_TRUE(sameLogisticRecord(*window.shownRecord(), zoomed));
    closeAndExpectExit(0);
}

// Option off, the box opens a new window as it always did.
TEST_F(ZoomHistoryWindowTest, WithTheOptionOffTheBoxOpensANewWindow)
{
    startApp();
    HWND frame = start<LogisticMapWindow>(smallDiagram());
    plotBox(frame, 20, 20, 70, 80);
    // With the option off the box leads to a dialog first, and it has to be confirmed before the
    // second frame is counted.
    ASSERT_TRUE(driver->waitDialog("", 30000));
    driver->press(DID_OK);
    EXPECT_EQ(plotFrames().size(), 2u);
    closeAndExpectExit(0);
}

// The Mandelbrot zoom box in place, then Zoom out: twice the ranges around
// their centres, stopped at the plane the dialog accepts.
TEST_F(ZoomHistoryWindowTest, MandelbrotZoomsInPlaceAndOut)
{
    startApp();
    driver->menu(IDM_ZOOM_IN_PLACE);
    const MandelbrotParams first = smallPlane();
    HWND frame = start<MandelbrotWindow>(first);
    auto& window = windowOf<MandelbrotWindow>(frame);
    // There is no chooser in this window: the double-click sets the corner (20, 15) and the click
    // the corner (60, 45). The box covers 40 of 80 columns and 30 of 60 rows, half of each side.
    driver->doubleClick(clientOf(frame), 20, 15);
    driver->pointerMove(clientOf(frame), 60, 45);
    driver->click(clientOf(frame), 60, 45);
    EXPECT_EQ(plotFrames().size(), 1u);
    MandelbrotViewport shown{first.xMin, first.xMax, first.yMin, first.yMax, first.iterations, 80, 60};
    const MandelbrotViewport box = zoomViewport(shown, PixelBox{20, 15, 60, 45});
    // A reference to the window's own record, not a copy, so it is used only before the history
    // moves on below.
    const MandelbrotParams& zoomed = *window.shownRecord();
    EXPECT_EQ(zoomed.xMin, box.xMin);
    EXPECT_EQ(zoomed.xMax, box.xMax);
    EXPECT_EQ(zoomed.yMin, box.yMin);
    EXPECT_EQ(zoomed.yMax, box.yMax);
    EXPECT_EQ(zoomed.resolutionX, 80);
    EXPECT_EQ(zoomed.resolutionY, 60);
    EXPECT_TRUE(sameAsFresh<MandelbrotWindow>(frame, zoomed));

    // Back to the first record, so that Zoom out starts from the plain bounds of smallPlane and
    // has a Forward entry to drop.
    choose(frame, IDM_POPUP_BACK);
    choose(frame, IDM_POPUP_ZOOM_OUT);
    MandelbrotParams wider = first;
    // The x range -1 to 0.5 has centre -0.25 and width 1.5; doubled to 3 it runs from -1.75 to
    // 1.25. The y range -0.5 to 0.75 has centre 0.125 and becomes -1.125 to 1.375.
    wider.xMin = -1.75L;
    wider.xMax = 1.25L;
    wider.yMin = -1.125L;
    wider.yMax = 1.375L;
    EXPECT_EQ(window.shownRecord()->xMin, wider.xMin);
    EXPECT_EQ(window.shownRecord()->xMax, wider.xMax);
    EXPECT_EQ(window.shownRecord()->yMin, wider.yMin);
    EXPECT_EQ(window.shownRecord()->yMax, wider.yMax);
    EXPECT_TRUE(sameAsFresh<MandelbrotWindow>(frame, wider));
    choose(frame, IDM_POPUP_ZOOM_OUT);
    // Width 3 becomes 6 around the same centre: -0.25 - 3 and -0.25 + 3.
    EXPECT_EQ(window.shownRecord()->xMin, -3.25L);
    EXPECT_EQ(window.shownRecord()->xMax, 2.75L);
    choose(frame, IDM_POPUP_ZOOM_OUT);
    // Width 12 would reach from -6.25 to 5.75, so both ends are cut to the bound and the range is
    // no longer centred on -0.25.
    EXPECT_EQ(window.shownRecord()->xMin, -4.0L) << "stopped at the plane's bound";
    EXPECT_EQ(window.shownRecord()->xMax, 4.0L);
    ASSERT_TRUE(driver->contextMenu(clientOf(frame)));
    EXPECT_FALSE(driver->popupItemEnabled(IDM_POPUP_FORWARD)) << "the zoom out dropped the box";
    driver->dismissPopup();
    closeAndExpectExit(0);
}

// The Liapunov plot zooms along lambda only: its rows are exponents
// around zero, whose span the record's clip gives.
TEST_F(ZoomHistoryWindowTest, LiapunovZoomsOutAlongLambdaOnly)
{
    startApp();
    LiapunovParams first;
    first.lambdaMin = 3.0L;
    first.lambdaMax = 3.5L;
    first.resolutionX = 100;
    first.resolutionY = 60;
    HWND frame = start<LiapunovWindow>(first);
    auto& window = windowOf<LiapunovWindow>(frame);
    choose(frame, IDM_POPUP_ZOOM_OUT);
    // Copied, as it is also the record for the fresh window below.
    const LiapunovParams wider = *window.shownRecord();
    // Centre 3.25 with width 0.5 doubled to 1 gives 2.75 to 3.75. The clip has to stay as it was.
    EXPECT_EQ(wider.lambdaMin, 2.75L);
    EXPECT_EQ(wider.lambdaMax, 3.75L);
    EXPECT_EQ(wider.clipFrom, first.clipFrom);
    EXPECT_EQ(wider.clipTo, first.clipTo);
    EXPECT_TRUE(sameAsFresh<LiapunovWindow>(frame, wider));
    closeAndExpectExit(0);
}

// Ctrl + wheel: one notch forward halves both ranges, one back doubles
// them, the value at the pointer's pel staying where it is; the wheel
// alone zooms nothing.
TEST_F(ZoomHistoryWindowTest, CtrlWheelZoomsAroundThePelUnderThePointer)
{
    startApp();
    const MandelbrotParams first = smallPlane();
    HWND frame = start<MandelbrotWindow>(first);
    auto& window = windowOf<MandelbrotWindow>(frame);
    ASSERT_TRUE(InputRouter::wheel(clientOf(frame), 20, 45, 1, 0));
    // Waits until the messages are handled, so that a zoom started by mistake would already show
    // in the record.
    driver->waitIdle();
    EXPECT_EQ(window.shownRecord()->xMin, first.xMin) << "no Ctrl, no zoom";

    // The pel's lower left corner in the plane, before and after.
    auto cornerX = [](const MandelbrotParams& p) { return p.xMin + (20.0L / 80.0L) * (p.xMax - p.xMin); };
    // Rows count upward from yMin, so row 45 of 60 lies three quarters up: -0.5 + 0.75 * 1.25 =
    // 0.4375. Column 20 of 80 gives -1 + 0.25 * 1.5 = -0.625.
    auto cornerY = [](const MandelbrotParams& p) { return p.yMin + (45.0L / 60.0L) * (p.yMax - p.yMin); };
    // Leaves room for rounding in the zoom and in the casts to double, yet is far below the width
    // of a pel, which is 1.5 / 80 = 0.01875 at the start.
    constexpr long double TOLERANCE = 1e-15L;
    struct Turn {
        SHORT notches;
        long double widthFactor;
    };
    MandelbrotParams before = first;
    // The factor is one half to the power of the notches. Each turn starts from the last one's
    // result, so the width goes 1.5, 0.75, 0.1875, 0.375.
    for (Turn turn : {Turn{1, 0.5L}, Turn{2, 0.25L}, Turn{-1, 2.0L}}) {
        ASSERT_TRUE(driver->ctrlWheel(clientOf(frame), 20, 45, turn.notches));
        const MandelbrotParams after = *window.shownRecord();
        EXPECT_NEAR(static_cast<double>((after.xMax - after.xMin) / (before.xMax - before.xMin)),
                    static_cast<double>(turn.widthFactor), 1e-12)
            << turn.notches;
        EXPECT_NEAR(static_cast<double>((after.yMax - after.yMin) / (before.yMax - before.yMin)),
                    static_cast<double>(turn.widthFactor), 1e-12)
            << turn.notches;
        EXPECT_NEAR(static_cast<double>(cornerX(after)), static_cast<double>(cornerX(before)), TOLERANCE);
        EXPECT_NEAR(static_cast<double>(cornerY(after)), static_cast<double>(cornerY(before)), TOLERANCE);
        EXPECT_EQ(after.resolutionX, 80);
        before = after;
    }
    EXPECT_TRUE(sameAsFresh<MandelbrotWindow>(frame, before));
    // Three steps for three turns: the turn of two notches is one history entry, and the wheel
    // without Ctrl made none.
    choose(frame, IDM_POPUP_BACK);
    choose(frame, IDM_POPUP_BACK);
    choose(frame, IDM_POPUP_BACK);
    EXPECT_EQ(window.shownRecord()->xMin, first.xMin);
    EXPECT_EQ(window.shownRecord()->yMax, first.yMax);
    closeAndExpectExit(0);
}

// A recomputation whose thread cannot start leaves an empty finished
// picture (not the released one) and a beep; the history still works.
TEST_F(ZoomHistoryWindowTest, RestartWithoutAThreadLeavesAnEmptyPicture)
{
    startApp();
    const MandelbrotParams first = smallPlane();
    HWND frame = start<MandelbrotWindow>(first);
    auto& window = windowOf<MandelbrotWindow>(frame);
    // Cleared after the window is up, so only a beep of the failed restart is counted.
    BeepRecorder::instance().clear();
    // Armed only now because start() also calls beginThread, which would otherwise use up the
    // fault.
    FaultInjector::instance().failNext("beginThread");
    choose(frame, IDM_POPUP_ZOOM_OUT);
    EXPECT_EQ(BeepRecorder::instance().count(), 1u);
    // The picture has to count as finished although nothing was calculated, or waiting for it
    // would last until the time limit.
    EXPECT_EQ(window.picture->finished, 1);
    EXPECT_EQ(window.picture->bitmap, NULLHANDLE);
    EXPECT_EQ(window.job, nullptr);
    // The failed zoom out is a history entry like any other. The fault was for one call only, so
    // this recalculation gets its thread.
    choose(frame, IDM_POPUP_BACK);
    EXPECT_TRUE(sameAsFresh<MandelbrotWindow>(frame, first));
    closeAndExpectExit(0);
}

// "Parameters…": Cancel keeps the job and the history; OK recomputes the
// same window as a new history entry.
TEST_F(ZoomHistoryWindowTest, ParametersRecomputeTheSameWindowOnOkOnly)
{
    startApp();
    const LogisticMapParams first = smallDiagram();
    HWND frame = start<LogisticMapWindow>(first);
    auto& window = windowOf<LogisticMapWindow>(frame);
    // Kept only to compare addresses: the same job after Cancel shows that no recalculation was
    // started.
    void* job = window.job;
    choose(frame, IDM_POPUP_PARAMETERS);
    ASSERT_TRUE(driver->waitDialog("", 30000));
    EXPECT_FALSE(driver->readOnly(IDC_LM_LAMBDA_MIN));
    EXPECT_EQ(driver->controlText(IDC_LM_LAMBDA_MIN), "2.8");
    // Typed before Cancel so that there is an edit to throw away.
    driver->type(IDC_LM_LAMBDA_MIN, "3.5");
    driver->press(DID_CANCEL);
    EXPECT_EQ(window.job, job);
    EXPECT_TRUE(sameLogisticRecord(*window.shownRecord(), first));
    ASSERT_TRUE(driver->contextMenu(clientOf(frame)));
    // A cancelled dialog must not leave an entry behind, so there is still nothing to go back to.
    EXPECT_FALSE(driver->popupItemEnabled(IDM_POPUP_BACK));
    driver->choosePopupItem(IDM_POPUP_PARAMETERS);
    ASSERT_TRUE(driver->waitDialog("", 30000));
    driver->type(IDC_LM_LAMBDA_MIN, "3.5");
    driver->press(DID_OK);
    EXPECT_EQ(plotFrames().size(), 1u);
    // Only the lower lambda bound was typed, so every other compared field has to come through the
    // dialog unchanged.
    LogisticMapParams edited = first;
    edited.lambdaMin = 3.5L;
    EXPECT_TRUE(sameLogisticRecord(*window.shownRecord(), edited));
    EXPECT_TRUE(sameAsFresh<LogisticMapWindow>(frame, edited));
    choose(frame, IDM_POPUP_BACK);
    EXPECT_TRUE(sameLogisticRecord(*window.shownRecord(), first));
    closeAndExpectExit(0);
}

} // namespace
