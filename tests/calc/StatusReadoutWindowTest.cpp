// Each calculation window hands the status line its own readout: the pel
// under the pointer in that picture's units, with the vertical part that
// only exists once the picture is done (the spectrum's scale, the density's
// fullest bin) present by then.
#include <gtest/gtest.h>

#include <string>

#include "calc/autocorrelation/AutocorrelationWindow.h"
#include "calc/construction/GraphicConstructionWindow.h"
#include "calc/density/InvariantDensityWindow.h"
#include "calc/liapunov/LiapunovWindow.h"
#include "calc/mandelbrot/MandelbrotWindow.h"
#include "calc/spectrum/PowerSpectrumWindow.h"
#include "platform/dos/DosApi.h"
#include "platform/win/DialogApi.h"
#include "platform/win/StatusLine.h"
#include "platform/win/WinApi.h"
#include "support/AppFixture.h"

namespace {

// The readout the calculation's plain function gives for the pel.
using Expected = std::string (*)(PlotWindow& window, std::int32_t x, std::int32_t y);

// The cast is unchecked, so Job has to be the job type that belongs to the window's class; a row
// of the table that pairs a routine with another window's job would read the wrong structure. The
// result refers to the window's job itself and not to a copy, so each call sees what the job holds
// at that moment.
template <typename Job>
const Job& jobOf(PlotWindow& window)
{
    return *static_cast<const Job*>(window.job);
}

struct WindowCase {
    const char* name;
    const char* dialogTitle;
    void (*routine)(void*);
    // Makes a fresh record with default values on the heap at each call. The test hands it to the
    // thread routine as an untyped pointer and never deletes it, so the record type must be the
    // one the routine in the same row takes.
    void* (*record)();
    Expected expected;
    const char* vertical; // the label of the vertical axis in the text
};

const WindowCase kWindowCases[] = {
    {"Liapunov exponent", "", LiapunovWindow::runWindowThread, [] { return static_cast<void*>(new LiapunovParams()); },
     [](PlotWindow& w, std::int32_t x, std::int32_t y) { return liapunovReadout(jobOf<LiapunovJob>(w).input, x, y); },
     "   L = "},
    {"power spectrum", "Power Spectrum", PowerSpectrumWindow::runWindowThread,
     [] { return static_cast<void*>(new PowerSpectrumParams()); },
     [](PlotWindow& w, std::int32_t x, std::int32_t y) {
         // The scaling is read from the job when the readout is asked for, so this row's function
         // may only be called after the wait for the finished picture.
         const PowerSpectrumJob& job = jobOf<PowerSpectrumJob>(w);
         return spectrumReadout(job.input, job.scaling, x, y);
     },
     "   power = "},
    {"invariant density", "Invariante Dichte", InvariantDensityWindow::runWindowThread,
     [] { return static_cast<void*>(new InvariantDensityParams()); },
     [](PlotWindow& w, std::int32_t x, std::int32_t y) {
         // As with the spectrum, maxCount is taken from the job at the time of the call and has
         // its final value only after the calculation.
         const InvariantDensityJob& job = jobOf<InvariantDensityJob>(w);
         return densityReadout(job.input, job.maxCount, x, y);
     },
     "   density = "},
    {"autocorrelation", "Autokorrelation", AutocorrelationWindow::runWindowThread,
     [] { return static_cast<void*>(new AutocorrelationParams()); },
     [](PlotWindow& w, std::int32_t x, std::int32_t y) {
         return autocorrelationReadout(jobOf<AutocorrelationJob>(w).input, x, y);
     },
     "   C = "},
    {"Mandelbrot set", "Mandelbrotmenge", MandelbrotWindow::runWindowThread,
     [] { return static_cast<void*>(new MandelbrotParams()); },
     [](PlotWindow& w, std::int32_t x, std::int32_t y) {
         return mandelbrotReadout(jobOf<MandelbrotJob>(w).viewport, x, y);
     },
     "i"},
    {"graphic construction", "Graphic Construction", GraphicConstructionWindow::runWindowThread,
     [] { return static_cast<void*>(new GraphicConstructionParams()); },
     [](PlotWindow& w, std::int32_t x, std::int32_t y) {
         // This readout needs only the picture's size, which it takes from the job rather than
         // from an input record.
         const GraphicConstructionJob& job = jobOf<GraphicConstructionJob>(w);
         return constructionReadout(job.pictureWidth, job.pictureHeight, x, y);
     },
     "   y = "},
};

class StatusReadoutWindowTest : public AppFixture {
protected:
    std::string statusText()
    {
        char text[200];
        WinQueryStatusText(driver->mainFrame(), sizeof text, text);
        return text;
    }
};

TEST_F(StatusReadoutWindowTest, EachWindowReadsOutItsOwnUnits)
{
    startApp();
    for (const WindowCase& c : kWindowCases) {
        SCOPED_TRACE(c.name);
        beginThread(c.routine, 128000, c.record());
        ASSERT_TRUE(driver->waitDialog(c.dialogTitle, 30000));
        driver->press(DID_OK);
        // Exactly one frame can be expected because each round ends by waiting until the closed
        // frame is gone; front() is then this round's window.
        ASSERT_TRUE(driver->waitFor([&] { return plotFrames().size() == 1; }, 30000));
        HWND frame = plotFrames().front();
        // The animated construction never finishes; it is shown live.
        ASSERT_TRUE(driver->waitFor(
            [&] {
                // The null test keeps the wait polling while plotOf has no window to give; after
                // the wait the pointer can be dereferenced without another test.
                PlotWindow* window = plotOf(frame);
                return window && (window->picture->finished == 1 || window->picture->live == 1);
            },
            60000));
        driver->waitIdle();
        PlotWindow& window = *plotOf(frame);
        const LONG x = 17;
        const LONG y = 23;
        driver->pointerMove(clientOf(frame), x, y);
        // The pointer position counts from the client's corner, the readout from the picture's, so
        // the scroll position is added: at horzPos 100 the client's x = 17 is pel 117.
        const std::string expected = c.expected(window, x + window.view->horzPos, y + window.view->vertPos);
        EXPECT_EQ(statusText(), expected);
        // The comparison above would also hold if the window and the plain function both left out
        // the vertical part; this makes sure that it is there.
        EXPECT_NE(expected.find(c.vertical), std::string::npos) << expected;
        driver->closeFrame(frame);
        ASSERT_TRUE(driver->waitFor([&] { return plotFrames().empty(); }, 30000));
        // Closing the window has to clear its text, so the next round starts from an empty status
        // line.
        EXPECT_EQ(statusText(), "");
    }
    closeAndExpectExit(0);
}

// A picture computed anew in place under a pointer that does not move (a
// Ctrl + wheel zoom around it) reads out the pel there in its new units
// once it is done, instead of the old picture's text.
TEST_F(StatusReadoutWindowTest, AZoomInPlaceReadsOutThePelUnderTheRestingPointer)
{
    startApp();
    MandelbrotParams* record = new MandelbrotParams();
    record->resolutionX = 120;
    record->resolutionY = 90;
    beginThread(MandelbrotWindow::runWindowThread, 128000, record);
    ASSERT_TRUE(driver->waitDialog("Mandelbrotmenge", 30000));
    driver->press(DID_OK);
    ASSERT_TRUE(driver->waitFor([&] { return plotFrames().size() == 1; }, 30000));
    HWND frame = plotFrames().front();
    ASSERT_TRUE(waitFinished(frame));
    const LONG x = 40;
    const LONG y = 30;
    driver->pointerMove(clientOf(frame), x, y);
    const std::string before = statusText();
    // Here the client position is used as the pel directly, without a scroll offset: the point
    // (40, 30) lies well inside the 120 by 90 picture.
    ASSERT_EQ(before, mandelbrotReadout(jobOf<MandelbrotJob>(*plotOf(frame)).viewport, x, y));

    // No pointer move follows the wheel, so a new text can come only from the picture computed
    // anew.
    ASSERT_TRUE(driver->ctrlWheel(clientOf(frame), x, y, 3));
    ASSERT_TRUE(waitFinished(frame));
    driver->waitIdle();
    // The viewport is fetched again through plotOf, since the expected text must come from the
    // zoomed view and not from the one read before.
    const std::string expected = mandelbrotReadout(jobOf<MandelbrotJob>(*plotOf(frame)).viewport, x, y);
    // Without this difference the last comparison would also pass with the old text still standing
    // in the status line.
    EXPECT_NE(expected, before) << "the zoom changes the pel's readout";
    EXPECT_EQ(statusText(), expected);
    driver->closeFrame(frame);
    closeAndExpectExit(0);
}

} // namespace
