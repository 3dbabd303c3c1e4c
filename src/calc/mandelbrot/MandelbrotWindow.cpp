#include "calc/mandelbrot/MandelbrotWindow.h"

#include "calc/mandelbrot/BoundaryScan.h"
#include "calc/mandelbrot/MandelbrotSurfaces.h"
#include "calc/mandelbrot/ScanWithCountsAhead.h"
#include "platform/dos/DosApi.h"
#include "platform/win/WinApi.h"
#include "plot/CalculationThread.h"
#include "plot/PlatformBuffer.h"
#include "plot/PlotHost.h"
#include "plot/PlotPicture.h"
#include "plot/UserMessages.h"
#include "plot/WorkerPool.h"
#include "resources/dlg.h"

namespace {

constexpr CalculationStyle kStyle{"Mandelbrot Set ", ID_POPUP_PLOT, MandelbrotWindow::runCalculation, 65535,
                                  StopWait::PollFinished};
constexpr ULONG WINDOW_STACK = 128000;

ColourMode colourModeOf(std::int32_t value)
{
    return static_cast<ColourMode>(value);
}

// Shows the picture in the window while it is computed.
void goLive(MandelbrotJob& job)
{
    job.picture->live = 1;
    WinPostMsg(job.clientWindow, UM_FITWINDOW, nullptr, nullptr);
    DosSleep(1);
}

// The scan over a count map of its own, on this thread, while the worker
// pool counts pixels ahead for it; a count map that cannot be had is said
// with a message box and computes nothing.
ScanResult scan(MandelbrotJob& job, CalculationThread& thread, HPS bitmap)
{
    BoundaryScan boundary(job.viewport, job.colorMode);
    PlatformBuffer<IterationCount> countMap;
    if (countMap.allocate(BoundaryScan::countMapCells(job.viewport)) == BufferAllocation::OutOfMemory) {
        CalculationThread::showNotEnoughMemory();
        return ScanResult::NotPrepared;
    }
    if (boundary.prepare(countMap.span()) != ScanStart::Ready)
        return ScanResult::NotPrepared;
    // The drawing kept so far goes out with each progress step and at the
    // end, so the window is never more than a percent behind the scan.
    MandelbrotSurfaces surfaces(bitmap, job);
    const ScanResult result = scanWithCountsAhead(
        boundary, WorkerPool::instance(), boundary.escapeCounts(), surfaces,
        [&thread] { return thread.stopRequested(); },
        [&](std::int32_t percent) {
            surfaces.flush();
            thread.postProgress(percent);
        },
        [&thread] { return thread.stopRequested(); });
    surfaces.flush();
    return result;
}

} // namespace

void MandelbrotTraits::fillJob(const MandelbrotParams& p, MandelbrotJob& job)
{
    job.viewport = MandelbrotViewport{.xMin = p.xMin,
                                      .xMax = p.xMax,
                                      .yMin = p.yMin,
                                      .yMax = p.yMax,
                                      .iterations = p.iterations,
                                      .width = p.resolutionX,
                                      .height = p.resolutionY};
    job.drawWhileComputing = p.drawWhileComputing == 1 ? LiveDrawing::On : LiveDrawing::Off;
    job.colorMode = colourModeOf(p.colorMode);
}

MandelbrotParams MandelbrotTraits::describe(const MandelbrotJob& job)
{
    const MandelbrotViewport& v = job.viewport;
    return MandelbrotParams{.xMin = v.xMin,
                            .xMax = v.xMax,
                            .yMin = v.yMin,
                            .yMax = v.yMax,
                            .iterations = v.iterations,
                            .resolutionX = v.width,
                            .resolutionY = v.height,
                            .drawWhileComputing = job.drawWhileComputing == LiveDrawing::On ? 1 : 0,
                            .colorMode = static_cast<std::int32_t>(job.colorMode)};
}

MandelbrotWindow::MandelbrotWindow() : CalculationWindowOf(kStyle) {}

void MandelbrotWindow::runWindowThread(void* record)
{
    runWindowThreadOf<MandelbrotWindow>(record);
}

// The job is looked up after the tracker, whose message loop may have seen
// the window close and free it.
int MandelbrotWindow::onDoubleClick(MPARAM pointerPos, MPARAM)
{
    BoxSelection box;
    if (!currentJob() || !trackBox(pointerPos, box))
        return 0;
    const MandelbrotJob* current = currentJob();
    if (!current)
        return 0;
    MandelbrotViewport shown = current->viewport;
    shown.width = box.pictureRect.xRight;
    shown.height = box.pictureRect.yTop;
    const MandelbrotViewport zoomed = zoomViewport(
        shown, PixelBox{box.selection.xLeft, box.selection.yBottom, box.selection.xRight, box.selection.yTop});
    auto* record = new MandelbrotParams{.xMin = zoomed.xMin,
                                        .xMax = zoomed.xMax,
                                        .yMin = zoomed.yMin,
                                        .yMax = zoomed.yMax,
                                        .iterations = current->viewport.iterations,
                                        .colorMode = static_cast<std::int32_t>(current->colorMode)};
    if (plotHost().zoomInPlace == 1 && shownRecord()) {
        zoomInPlace(*record);
        delete record;
        return 1;
    }
    beginThread(runWindowThread, WINDOW_STACK, record);
    return 1;
}

// The zoomed plane in this window, with its picture size and drawing kept.
void MandelbrotWindow::zoomInPlace(const MandelbrotParams& zoomed)
{
    MandelbrotParams record = *shownRecord();
    record.xMin = zoomed.xMin;
    record.xMax = zoomed.xMax;
    record.yMin = zoomed.yMin;
    record.yMax = zoomed.yMax;
    showRecord(record);
}

void MandelbrotWindow::runCalculation(void* argument)
{
    auto& job = *static_cast<MandelbrotJob*>(argument);
    CalculationThread thread(job);
    const PictureColours colours = job.colorMode == ColourMode::Colour ? PictureColours::Most : PictureColours::Fewest;
    const std::optional<HPS> bitmap = thread.beginPicture(job.viewport.width, job.viewport.height, colours);
    if (!bitmap)
        return;
    if (job.drawWhileComputing == LiveDrawing::On)
        goLive(job);
    const ScanResult result = scan(job, thread, *bitmap);
    thread.endLocked(result == ScanResult::Completed ? CalculationEnd::Completed : CalculationEnd::Stopped);
}
