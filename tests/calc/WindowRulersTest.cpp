// Each calculation window hands its frame the rulers of its finished
// picture, made from the job as the status readout is, and the pel its
// client shows at the origin; the vertical axes that exist only once the
// picture is done (the spectrum's scale, the density's fullest bin) are
// there by then.
#include <gtest/gtest.h>

#include "calc/density/InvariantDensityWindow.h"
#include "calc/liapunov/LiapunovWindow.h"
#include "calc/mandelbrot/MandelbrotWindow.h"
#include "calc/spectrum/PowerSpectrumWindow.h"
#include "platform/dos/DosApi.h"
#include "platform/win/DialogApi.h"
#include "platform/win/FrameRulers.h"
#include "platform/win/WinApi.h"
#include "support/AppFixture.h"

namespace {

// An unchecked cast: Job must be the job type of the window that the row's routine opens. The
// reference shows the job's present contents, not a copy of them.
template <typename Job>
const Job& jobOf(PlotWindow& window)
{
    return *static_cast<const Job*>(window.job);
}

struct WindowCase {
    const char* name;
    const char* dialogTitle;
    void (*routine)(void*);
    void* (*record)();
    // Called only after the picture is finished, with the size of the picture and not that of the
    // client area.
    FrameRulers (*expected)(PlotWindow& window, LONG width, LONG height);
};

const WindowCase kWindowCases[] = {
    {"Liapunov exponent", "", LiapunovWindow::runWindowThread, [] { return static_cast<void*>(new LiapunovParams()); },
     [](PlotWindow& w, LONG cx, LONG cy) { return liapunovRulers(jobOf<LiapunovJob>(w).input, cx, cy); }},
    {"power spectrum", "Power Spectrum", PowerSpectrumWindow::runWindowThread,
     [] { return static_cast<void*>(new PowerSpectrumParams()); },
     [](PlotWindow& w, LONG cx, LONG cy) {
         // The scaling comes out of the finished job, so the expected rulers cannot be worked out
         // before the window has done its calculation.
         const PowerSpectrumJob& job = jobOf<PowerSpectrumJob>(w);
         return spectrumRulers(job.input, job.scaling, cx, cy);
     }},
    {"invariant density", "Invariante Dichte", InvariantDensityWindow::runWindowThread,
     [] { return static_cast<void*>(new InvariantDensityParams()); },
     [](PlotWindow& w, LONG cx, LONG cy) {
         const InvariantDensityJob& job = jobOf<InvariantDensityJob>(w);
         return densityRulers(job.input, job.maxCount, cx, cy);
     }},
    {"Mandelbrot set", "Mandelbrotmenge", MandelbrotWindow::runWindowThread,
     [] { return static_cast<void*>(new MandelbrotParams()); },
     [](PlotWindow& w, LONG cx, LONG cy) { return mandelbrotRulers(jobOf<MandelbrotJob>(w).viewport, cx, cy); }},
};

class WindowRulersTest : public AppFixture {};

TEST_F(WindowRulersTest, FinishedPictureGivesItsFrameItsRulers)
{
    startApp();
    for (const WindowCase& c : kWindowCases) {
        // All rows run through the same assertions, so the trace is what tells which window
        // failed.
        SCOPED_TRACE(c.name);
        beginThread(c.routine, 128000, c.record());
        ASSERT_TRUE(driver->waitDialog(c.dialogTitle, 30000));
        driver->press(DID_OK);
        ASSERT_TRUE(driver->waitFor([&] { return plotFrames().size() == 1; }, 30000));
        HWND frame = plotFrames().front();
        ASSERT_TRUE(waitFinished(frame, 60000));
        PlotWindow& window = *plotOf(frame);
        FrameRulers rulers;
        // Asserted, because after a failed query the comparisons below would look at a default
        // ruler object.
        ASSERT_TRUE(WinQueryRulers(frame, &rulers));
        EXPECT_EQ(rulers, c.expected(window, window.picture->width, window.picture->height));
        // Equal rulers could both be empty; these two checks demand ticks on each axis.
        EXPECT_FALSE(rulers.horizontal.ticks.empty());
        EXPECT_FALSE(rulers.vertical.ticks.empty()) << "the vertical axis of the finished picture";
        // The origin has to follow the scroll position: a picture scrolled by 50 pels starts its
        // horizontal ruler at pel 50. load() gives the comparison a plain value instead of the
        // atomic itself.
        EXPECT_EQ(WinQueryRulerOrigin(frame).x, window.view->horzPos.load());
        EXPECT_EQ(WinQueryRulerOrigin(frame).y, window.view->vertPos.load());
        driver->closeFrame(frame);
        // The next round waits for exactly one frame and takes the first, so this one must be gone
        // before it starts.
        ASSERT_TRUE(driver->waitFor([&] { return plotFrames().empty(); }, 30000));
    }
    closeAndExpectExit(0);
}

} // namespace
