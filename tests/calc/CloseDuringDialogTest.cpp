// Closing a calculation window, or the main window, while one of the
// window's small dialogs is open: the close stops and frees the job inside
// the dialog's message loop, so nothing the dialog or its caller does
// afterwards may reach the job. The address sanitizer build shows a write
// or read into the freed job; every build shows that the windows go and the
// application ends cleanly.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "calc/GraphicConstructionFixture.h"
#include "calc/bifurcation/LogisticMapWindow.h"
#include "calc/mandelbrot/MandelbrotWindow.h"
#include "platform/dos/DosApi.h"
#include "platform/win/DialogApi.h"
#include "platform/win/WinApi.h"
#include "plot/PlotPopupMenu.h"
#include "resources/dlg.h"

namespace {

enum class Closing { Window, MainWindow };

class CloseDuringDialogTest;

struct OpenDialog {
    const char* name;
    // Opens the window and its dialog; returns the frame to close.
    std::function<HWND(CloseDuringDialogTest&)> open;
};

void PrintTo(const OpenDialog& c, std::ostream* out)
{
    *out << c.name;
}

class CloseDuringDialogTest : public ConstructionFixture,
                              public ::testing::WithParamInterface<std::tuple<OpenDialog, Closing>> {
public:
    // A running construction with the dialog of popup item ID open.
    HWND constructionDialog(USHORT id, const std::string& title)
    {
        open(4.0L, 100, 100);
        choose(id);
        EXPECT_TRUE(driver->waitDialog(title, 30000));
        return frame_;
    }

    // The delay dialog, after a change that reached the animation.
    HWND delayDialog()
    {
        constructionDialog(IDM_GC_DELAY, "Verzögerung");
        driver->slider(IDC_DL_SLIDER, 20);
        EXPECT_EQ(job().delayMs, 200);
        return frame_;
    }

    // Dialog 4 over the column picked with "~X0".
    HWND startValueDialog()
    {
        open(4.0L, 100, 100);
        choose(IDM_GC_START_VALUE);
        driver->pointerMove(client(), 30, 10);
        driver->click(client(), 30, 10);
        EXPECT_TRUE(driver->waitDialog("Startwert x0", 30000));
        return frame_;
    }

    // "~Info" of a Mandelbrot set that is still being calculated.
    HWND calculationInfo()
    {
        auto* record = new MandelbrotParams();
        record->iterations = 215752192;
        record->resolutionX = 2000;
        record->resolutionY = 2000;
        HWND frame = startAndConfirm(MandelbrotWindow::runWindowThread, record, "Mandelbrotmenge");
        EXPECT_TRUE(driver->contextMenu(clientOf(frame)));
        EXPECT_TRUE(driver->choosePopupItem(IDM_POPUP_INFO));
        EXPECT_TRUE(driver->waitDialog("Einstellungen der Parameter", 30000));
        return frame;
    }

    // A box marked on a finished Mandelbrot set: the zoomed window asks its
    // parameters; that window is the one closed.
    HWND zoomDialog()
    {
        auto* record = new MandelbrotParams();
        record->iterations = 50;
        record->resolutionX = 80;
        record->resolutionY = 80;
        HWND shown = startAndConfirm(MandelbrotWindow::runWindowThread, record, "Mandelbrotmenge");
        EXPECT_TRUE(waitFinished(shown));
        driver->doubleClick(clientOf(shown), 10, 10);
        driver->pointerMove(clientOf(shown), 40, 40);
        driver->click(clientOf(shown), 40, 40);
        EXPECT_TRUE(driver->waitDialog("Mandelbrotmenge", 30000));
        for (HWND frame : plotFrames()) {
            if (frame != shown)
                return frame;
        }
        return NULLHANDLE;
    }

    // The function chooser of a finished bifurcation diagram.
    HWND chooserDialog()
    {
        auto* record = new LogisticMapParams();
        record->resolutionX = 80;
        record->resolutionY = 80;
        HWND frame = startAndConfirm(LogisticMapWindow::runWindowThread, record, "");
        EXPECT_TRUE(waitFinished(frame));
        driver->doubleClick(clientOf(frame), 20, 20);
        EXPECT_TRUE(driver->waitDialog("Funktion wählen", 30000));
        return frame;
    }

private:
    HWND startAndConfirm(void (*routine)(void*), void* record, const std::string& dialogTitle)
    {
        beginThread(routine, 128000, record);
        EXPECT_TRUE(driver->waitDialog(dialogTitle, 30000));
        driver->press(DID_OK);
        return plotFrames().empty() ? NULLHANDLE : plotFrames().front();
    }
};

TEST_P(CloseDuringDialogTest, TheDialogEndsAndNothingTouchesTheFreedJob)
{
    const auto& [dialog, closing] = GetParam();
    startApp();
    HWND frame = dialog.open(*this);
    ASSERT_NE(frame, NULLHANDLE);
    ASSERT_FALSE(driver->noDialog());
    if (closing == Closing::Window) {
        ASSERT_TRUE(driver->closeFrame(frame));
        EXPECT_TRUE(driver->waitFor([&] { return !WinIsWindow(0, frame); }, 30000));
    }
    closeAndExpectExit(0);
    EXPECT_TRUE(driver->noDialog());
}

const OpenDialog dialogs[] = {
    {"ConstructionInfo",
     [](CloseDuringDialogTest& t) { return t.constructionDialog(IDM_GC_INFO, "Einstellungen der Parameter"); }},
    {"Delay", [](CloseDuringDialogTest& t) { return t.delayDialog(); }},
    {"StartValue", [](CloseDuringDialogTest& t) { return t.startValueDialog(); }},
    {"Iterate", [](CloseDuringDialogTest& t) { return t.constructionDialog(IDM_GC_ITERATE, "n-te Iterierte"); }},
    {"CalculationInfo", [](CloseDuringDialogTest& t) { return t.calculationInfo(); }},
    {"Zoom", [](CloseDuringDialogTest& t) { return t.zoomDialog(); }},
    {"Chooser", [](CloseDuringDialogTest& t) { return t.chooserDialog(); }},
};

INSTANTIATE_TEST_SUITE_P(Dialogs, CloseDuringDialogTest,
                         ::testing::Combine(::testing::ValuesIn(dialogs),
                                            ::testing::Values(Closing::Window, Closing::MainWindow)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                 (std::get<1>(info.param) == Closing::Window ? "Window" : "MainWindow");
                         });

} // namespace
