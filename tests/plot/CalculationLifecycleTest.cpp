// What every calculation window does alike: its dialog starts or cancels
// it, progress appears in the title, the popup follows the picture, "~Info"
// shows the running values read-only, and closing while it calculates ends
// the thread. A new window joins with one row of the table below.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "calc/autocorrelation/AutocorrelationWindow.h"
#include "calc/bifurcation/LogisticMapWindow.h"
#include "calc/density/InvariantDensityWindow.h"
#include "calc/liapunov/LiapunovWindow.h"
#include "calc/mandelbrot/MandelbrotWindow.h"
#include "calc/spectrum/PowerSpectrumWindow.h"
#include "platform/dos/BeepRecorder.h"
#include "platform/dos/DosApi.h"
#include "platform/win/DialogApi.h"
#include "platform/win/WinApi.h"
#include "plot/PlotPopupMenu.h"
#include "resources/dlg.h"
#include "support/AppFixture.h"

namespace {

// How one window class is started: quickly finished, long-running, or
// quickly finished on a picture smaller than the window opens with.
enum class Load { Quick, Long, Small };

// Must stay below the 200 x 200 the window opens with, or the fitting test would have nothing to
// shrink.
constexpr std::int32_t SMALL_SIDE = 60;

// One row drives each TEST_P below once, so a row holds just what differs between the window
// classes.
struct WindowKind {
    const char* name;
    // The start of the frame title, compared character by character; some rows end in a blank, and
    // that blank has to match too.
    const char* title;
    const char* dialogTitle;
    // Id of one entry field in the parameter dialog. The popup test takes it as a sample to see
    // that the dialog refuses input.
    USHORT someField;
    std::function<void(Load)> start;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages;
// without it a row would show up as a dump of raw bytes.
void PrintTo(const WindowKind& kind, std::ostream* out)
{
    *out << kind.name;
}

// Hides the window and parameter types behind one function signature, so rows for different
// classes fit into one array. Both types are named explicitly in the table, since a lambda does
// not let the compiler deduce Params from std::function.
template <typename Window, typename Params>
std::function<void(Load)> starter(std::function<void(Params&)> makeLong)
{
    // Captured by copy: the returned function is called long after starter has returned and its
    // argument is gone.
    return [makeLong](Load load) {
        // On the heap because the new thread uses the record after this lambda has returned;
        // nothing on the test's side deletes it.
        auto* record = new Params();
        if (load == Load::Long)
            makeLong(*record);
        // Load::Quick passes both conditions and keeps the defaults of Params. All changes must be
        // made before beginThread, as the thread may read the record at once.
        if (load == Load::Small) {
            record->resolutionX = SMALL_SIDE;
            record->resolutionY = SMALL_SIDE;
        }
        beginThread(Window::runWindowThread, 128000, record);
    };
}

const WindowKind kinds[] = {
    {"LogisticMap", "LogisticMap", "", IDC_LM_LAMBDA_MIN,
     starter<LogisticMapWindow, LogisticMapParams>([](LogisticMapParams& p) {
         // The large values in this table have no meaning of their own. They must keep the
         // calculation running while a Load::Long test opens the popup or closes the frame; lower
         // ones could let it finish first and make those tests fail by chance.
         p.resolutionX = 9999;
         p.transientIterations = 999999;
     })},
    {"Liapunov", "Liapunov Exponent", "", IDC_LY_LAMBDA_MIN,
     starter<LiapunovWindow, LiapunovParams>([](LiapunovParams& p) {
         p.resolutionX = 9999;
         p.periodT = 999999;
     })},
    {"PowerSpectrum", "Power Spectrum ", "Power Spectrum", IDC_PS_LAMBDA,
     starter<PowerSpectrumWindow, PowerSpectrumParams>([](PowerSpectrumParams& p) {
         p.iterations = 999999;
         p.kEnd = 999999;
     })},
    {"InvariantDensity", "Invariant Density", "Invariante Dichte", IDC_ID_LAMBDA,
     starter<InvariantDensityWindow, InvariantDensityParams>(
         [](InvariantDensityParams& p) { p.iterations = 215752192; })},
    {"Autocorrelation", "Autokorrelation Function ", "Autokorrelation", IDC_AC_LAMBDA,
     starter<AutocorrelationWindow, AutocorrelationParams>([](AutocorrelationParams& p) {
         p.correlationIterations = 20000000;
         p.resolutionX = 10000;
     })},
    {"Mandelbrot", "Mandelbrot Set ", "Mandelbrotmenge", IDC_MB_X_MIN,
     starter<MandelbrotWindow, MandelbrotParams>([](MandelbrotParams& p) {
         p.iterations = 215752192;
         p.resolutionX = 2000;
         p.resolutionY = 2000;
     })},
};

// AppFixture already brings the GoogleTest base, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class CalculationLifecycleTest : public AppFixture, public ::testing::WithParamInterface<WindowKind> {
protected:
    // Starts the window, accepts its dialog and returns the first plot frame, or NULLHANDLE if
    // there is none. It uses EXPECT because the fatal ASSERT macros need a function returning
    // void, so a caller has to check the handle itself.
    HWND open(Load load)
    {
        startApp();
        GetParam().start(load);
        EXPECT_TRUE(driver->waitDialog(GetParam().dialogTitle, 30000));
        driver->press(DID_OK);
        EXPECT_TRUE(driver->noDialog());
        return plotFrames().empty() ? NULLHANDLE : plotFrames().front();
    }
};

TEST_P(CalculationLifecycleTest, OkCalculatesAndShowsProgress)
{
    HWND frame = open(Load::Quick);
    ASSERT_NE(frame, NULLHANDLE);
    ASSERT_TRUE(waitFinished(frame, 30000));
    const std::string title = GetParam().title;
    bool progressShown = false;
    // The history is searched rather than the current title, since a quick run can end before the
    // test looks. The bare title does not count: a match has to begin with it and be longer, as
    // "Liapunov Exponent" followed by further text would be.
    for (const std::string& t : driver->titleHistory(frame))
        progressShown = progressShown || (t.size() > title.size() && t.compare(0, title.size(), title) == 0);
    EXPECT_TRUE(progressShown);
    EXPECT_EQ(BeepRecorder::instance().count(), 0u);
    closeAndExpectExit(0);
}

TEST_P(CalculationLifecycleTest, CancelClosesTheWindow)
{
    startApp();
    GetParam().start(Load::Quick);
    ASSERT_TRUE(driver->waitDialog(GetParam().dialogTitle, 30000));
    driver->press(DID_CANCEL);
    // The window goes away on its own thread some time after the key press, so the test polls
    // instead of checking once.
    EXPECT_TRUE(driver->waitFor([&] { return plotFrames().empty(); }, 30000));
    closeAndExpectExit(0);
}

TEST_P(CalculationLifecycleTest, PopupFollowsThePictureAndInfoIsReadOnly)
{
    HWND frame = open(Load::Long);
    ASSERT_NE(frame, NULLHANDLE);
    ASSERT_TRUE(driver->contextMenu(clientOf(frame)));
    // Info is offered while the calculation runs, but copy and write need a finished picture;
    // FinishedPictureEnablesCopyAndWrite checks the other half.
    EXPECT_TRUE(driver->popupItemEnabled(IDM_POPUP_INFO));
    EXPECT_FALSE(driver->popupItemEnabled(IDM_POPUP_COPY));
    EXPECT_FALSE(driver->popupItemEnabled(IDM_POPUP_WRITE));
    driver->choosePopupItem(IDM_POPUP_INFO);
    ASSERT_TRUE(driver->waitDialog("Einstellungen der Parameter", 30000));
    EXPECT_TRUE(driver->readOnly(GetParam().someField));
    driver->press(DID_CANCEL);
    EXPECT_TRUE(driver->noDialog());
    driver->closeFrame(frame);
    EXPECT_TRUE(driver->waitFor([&] { return plotFrames().empty(); }, 30000));
    closeAndExpectExit(0);
}

TEST_P(CalculationLifecycleTest, ClosingWhileCalculatingEndsTheThread)
{
    HWND frame = open(Load::Long);
    ASSERT_NE(frame, NULLHANDLE);
    // Makes sure the close really meets a running calculation; with a finished picture the rest
    // would pass without testing anything.
    EXPECT_EQ(plotOf(frame)->picture->finished, 0);
    driver->closeFrame(frame);
    EXPECT_TRUE(driver->waitFor([&] { return plotFrames().empty(); }, 30000));
    closeAndExpectExit(0);
}

TEST_P(CalculationLifecycleTest, FinishedPictureEnablesCopyAndWrite)
{
    HWND frame = open(Load::Quick);
    ASSERT_TRUE(waitFinished(frame, 30000));
    ASSERT_TRUE(driver->contextMenu(clientOf(frame)));
    EXPECT_TRUE(driver->popupItemEnabled(IDM_POPUP_COPY));
    EXPECT_TRUE(driver->popupItemEnabled(IDM_POPUP_WRITE));
    driver->choosePopupItem(IDM_POPUP_COPY);
    EXPECT_NE(driver->clipboardBitmap(), NULLHANDLE);
    closeAndExpectExit(0);
}

// The end of the calculation fits the 200 x 200 window to a smaller
// picture: the client takes the picture's size and both scroll bars go.
TEST_P(CalculationLifecycleTest, FinishedWindowFitsASmallPicture)
{
    HWND frame = open(Load::Small);
    ASSERT_TRUE(waitFinished(frame, 30000));
    // The fit may come a little after the picture is marked finished, so the width is polled
    // first. The size is then read once, and both sides are checked on the same reading.
    EXPECT_TRUE(driver->waitFor([&] { return clientSize(frame).cx == SMALL_SIDE; }, 30000));
    const SIZEL client = clientSize(frame);
    EXPECT_EQ(client.cx, SMALL_SIDE);
    EXPECT_EQ(client.cy, SMALL_SIDE);
    EXPECT_FALSE(barShown(frame, FID_HORZSCROLL));
    EXPECT_FALSE(barShown(frame, FID_VERTSCROLL));
    closeAndExpectExit(0);
}

// The row's name becomes the end of the test name, as in
// Windows/CalculationLifecycleTest.CancelClosesTheWindow/Liapunov. It must therefore be unique and
// hold just letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Windows, CalculationLifecycleTest, ::testing::ValuesIn(kinds),
                         [](const ::testing::TestParamInfo<WindowKind>& info) { return info.param.name; });

} // namespace
