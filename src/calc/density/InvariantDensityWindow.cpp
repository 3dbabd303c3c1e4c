/*
 * Connects the parameter record, the calculation thread and the picture of an invariant density.
 * fillJob turns the confirmed record into the kernel's input, and describe turns a job back into a
 * record. The thread routine plans the picture, obtains its presentation space, counts the whole
 * orbit and only then draws, because the row scale needs the fullest bin. The job is shared with
 * the readout, which shows no density while maxCount is 0.
 */
#include "calc/density/InvariantDensityWindow.h"

#include "calc/common/ProgressCounter.h"
#include "platform/dos/DosApi.h"
#include "plot/CalculationThread.h"
#include "plot/PlatformBuffer.h"
#include "resources/dlg.h"

namespace {

constexpr CalculationStyle kStyle{"Invariant Density", ID_POPUP_PLOT, InvariantDensityWindow::runCalculation, 65535,
                                  StopWait::PollFinished};

} // namespace

void InvariantDensityTraits::fillJob(const InvariantDensityParams& p, InvariantDensityJob& job)
{
    // The kernel takes a bin width in place of resolutionX: the interval 0 to 1 at 400 columns
    // gives 0.0025.
    job.input = InvariantDensityInput{.lambda = p.lambda,
                                      .x0 = p.x0,
                                      .binWidth = (p.clipTo - p.clipFrom) / p.resolutionX,
                                      .clipFrom = p.clipFrom,
                                      .clipTo = p.clipTo,
                                      .iterations = p.iterations,
                                      .resolutionY = p.resolutionY};
}

// The running calculation's parameters, with the picture's real size.
InvariantDensityParams InvariantDensityTraits::describe(const InvariantDensityJob& job)
{
    const InvariantDensityInput& in = job.input;
    // dialogOwner is not set here, so the returned record keeps its default of NULLHANDLE.
    return InvariantDensityParams{.lambda = in.lambda,
                                  .x0 = in.x0,
                                  .resolutionX = job.pictureWidth,
                                  .resolutionY = job.pictureHeight,
                                  .iterations = in.iterations,
                                  .clipFrom = in.clipFrom,
                                  .clipTo = in.clipTo};
}

InvariantDensityWindow::InvariantDensityWindow() : CalculationWindowOf(kStyle) {}

void InvariantDensityWindow::runWindowThread(void* record)
{
    runWindowThreadOf<InvariantDensityWindow>(record);
}

// Counts the orbit, then draws every bin at once; a stop, a histogram that
// cannot be had or an orbit that never enters the interval draws nothing
// and posts no UM_CALCDONE.
void InvariantDensityWindow::runCalculation(void* argument)
{
    auto& job = *static_cast<InvariantDensityJob*>(argument);
    CalculationThread thread(job);
    const InvariantDensityPlan plan = planInvariantDensity(job.input);
    const std::optional<HPS> picture = thread.beginPicture(plan.width, plan.height);
    if (!picture)
        return;
    HPS ps = *picture;
    ProgressCounter progress(plan.input.iterations, kPostEveryFivePercent);
    PlatformBuffer<std::int32_t> counts;
    // The new buffer needs no clearing here, since countDensity sets every counter to 0 before it
    // counts.
    if (counts.allocate(histogramLength(plan)) == BufferAllocation::OutOfMemory) {
        CalculationThread::showNotEnoughMemory();
        thread.end(CalculationEnd::Stopped);
        return;
    }
    const DensityCount counted = countDensity(
        plan, counts.span(), [&] { thread.step(progress); }, [&] { return thread.stopRequested(); });
    // NothingCounted has to end here too: its maxCount is 0, and the scale would divide by it.
    if (counted.outcome != DensityOutcome::Counted) {
        thread.end(CalculationEnd::Stopped);
        return;
    }
    // Stored only after the count is complete, so a readout made meanwhile sees 0 and not a
    // partial maximum.
    job.maxCount = counted.maxCount;
    drawDensity(plan, counts.span(), counted.maxCount,
                [ps](std::int32_t bin, std::int32_t row) { CalculationThread::setPelOrBeep(ps, bin, row); });
    DosSleep(1);
    thread.end(CalculationEnd::Completed);
}
