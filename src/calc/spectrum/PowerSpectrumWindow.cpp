/*
 * Carries the parameters between dialog record and job, and computes the picture on the
 * calculation thread. That thread plans the picture, fills the orbit, has the powers summed in
 * parallel from it and only then scales and draws them, since the scale depends on the whole range
 * of powers. A stop request can end the work in the power pass or in the drawing pass; either way
 * the job is ended as stopped.
 */
#include "calc/spectrum/PowerSpectrumWindow.h"

#include "calc/common/ProgressCounter.h"
#include "platform/gpi/GpiApi.h"
#include "plot/CalculationThread.h"
#include "plot/OrderedParallel.h"
#include "plot/PlatformBuffer.h"
#include "resources/dlg.h"

namespace {

constexpr CalculationStyle kStyle{"Power Spectrum ", ID_POPUP_PLOT, PowerSpectrumWindow::runCalculation, 131070,
                                  StopWait::PollFinished};

// The orbit and the powers, allocated when the thread starts.
struct SpectrumBuffers {
    PlatformBuffer<long double> orbit;
    PlatformBuffer<long double> spectrum;
};

// Both buffers, or false when memory does not suffice.
bool allocate(const PowerSpectrumPlan& plan, SpectrumBuffers& buffers)
{
    // The spectrum gets one element more than there are frequencies, so an empty band (kStart
    // above kEnd, count 0) still asks for one element and not for zero bytes. The cast comes
    // before the addition, which is therefore done in std::size_t.
    return buffers.orbit.allocate(spectrumOrbitLength(plan)) == BufferAllocation::Allocated &&
           buffers.spectrum.allocate(static_cast<std::size_t>(plan.frequencyCount) + 1) ==
               BufferAllocation::Allocated;
}

// Every power on the worker pool, taken in frequency order with the
// progress step before and the stop test after each, as one thread would.
ColumnResult powersInParallel(const PowerSpectrumPlan& plan, SpectrumBuffers& buffers, SpectrumRange& range,
                              CalculationThread& thread, ProgressCounter& progress)
{
    // Cut to exactly N + 1 samples, because spectralPower takes the length of the transform from
    // the span; surplus elements would change every power.
    const std::span<const long double> samples = buffers.orbit.span().first(spectrumOrbitLength(plan));
    return computeInOrder<long double>(
        static_cast<std::size_t>(plan.frequencyCount), ColumnResult::Completed,
        [&](std::size_t j, long double& power) {
            // Skips the long sum once a stop is requested. The power is then not computed, which
            // is why the second function tests the flag again before it stores anything.
            if (thread.stopRequested())
                return;
            power = spectralPower(samples, plan.input.kStart + static_cast<std::int32_t>(j));
        },
        [&](std::size_t j, long double power) {
            // Progress, range and spectrum are touched only in this ordered function, not in the
            // parallel one above, which merely reads the samples and writes its own power.
            thread.step(progress);
            if (thread.stopRequested())
                return ColumnResult::Stopped;
            buffers.spectrum[j] = power;
            includePower(range, power);
            return ColumnResult::Completed;
        });
}

} // namespace

void PowerSpectrumTraits::fillJob(const PowerSpectrumParams& p, PowerSpectrumJob& job)
{
    // Copies everything but dialogOwner, which belongs to the dialog and has no place in the
    // kernel's input. A new parameter has to be added here and in describe, or it silently keeps
    // its default.
    job.input = PowerSpectrumInput{.lambda = p.lambda,
                                   .x0 = p.x0,
                                   .iterations = p.iterations,
                                   .transientIterations = p.transientIterations,
                                   .kStart = p.kStart,
                                   .kEnd = p.kEnd,
                                   .logarithmic = p.logarithmic,
                                   .resolutionX = p.resolutionX,
                                   .resolutionY = p.resolutionY};
}

PowerSpectrumParams PowerSpectrumTraits::describe(const PowerSpectrumJob& job)
{
    const PowerSpectrumInput& in = job.input;
    // The job holds no owner window, so dialogOwner comes back as NULLHANDLE.
    return PowerSpectrumParams{.lambda = in.lambda,
                               .x0 = in.x0,
                               .iterations = in.iterations,
                               .transientIterations = in.transientIterations,
                               .kStart = in.kStart,
                               .kEnd = in.kEnd,
                               .logarithmic = in.logarithmic,
                               .resolutionX = in.resolutionX,
                               .resolutionY = in.resolutionY};
}

PowerSpectrumWindow::PowerSpectrumWindow() : CalculationWindowOf(kStyle) {}

void PowerSpectrumWindow::runWindowThread(void* record)
{
    runWindowThreadOf<PowerSpectrumWindow>(record);
}

// The orbit once, every power, then the points; a failed pel is ignored.
void PowerSpectrumWindow::runCalculation(void* argument)
{
    // The cast from void* checks nothing, so the argument must point to a PowerSpectrumJob and to
    // no other kind of job.
    auto& job = *static_cast<PowerSpectrumJob*>(argument);
    CalculationThread thread(job);
    const PowerSpectrumPlan plan = planPowerSpectrum(job.input);
    const std::optional<HPS> picture = thread.beginPicture(plan.width, plan.height);
    if (!picture)
        return;
    HPS ps = *picture;
    SpectrumBuffers buffers;
    if (!allocate(plan, buffers)) {
        // The picture has already begun at this point, so this path has to end the job as well
        // before it returns.
        CalculationThread::showNotEnoughMemory();
        thread.endLocked(CalculationEnd::Stopped);
        return;
    }
    ProgressCounter progress(plan.lastIndex, kPostEveryFivePercent);
    auto stop = [&thread] { return thread.stopRequested(); };
    // The orbit must be complete before the workers start, as each power sums over all of its
    // samples.
    computeSpectrumOrbit(plan, buffers.orbit.span());
    SpectrumRange range;
    ColumnResult result = powersInParallel(plan, buffers, range, thread, progress);
    if (result == ColumnResult::Completed) {
        // Needs the finished range: on the linear scale with 400 rows and a largest power of 57,
        // yScale is 399 / 57 = 7, which puts that power in row 399.
        const SpectrumScaling scaling = scaleSpectrum(plan, range);
        // Must be stored before endLocked, because the readout and the rulers turn to job.scaling
        // as soon as finished is 1.
        job.scaling = scaling;
        // A stop while drawing replaces the earlier Completed. A scaling that draws nothing still
        // returns Completed, so the job then ends normally with no points set.
        result = drawSpectrum(
            plan, buffers.spectrum.span(), scaling,
            [ps](std::int32_t column, std::int32_t row) {
                // Gpi's y axis points upwards, so row 0 is the bottom line and larger powers stand
                // higher without a flip.
                POINTL pel{column, row};
                GpiSetPel(ps, &pel);
            },
            stop);
    }
    // The flags come before UM_CALCDONE: a window that handled UM_CALCDONE
    // while its picture did not yet count as finished would neither fit
    // itself to the picture nor enable Copy and Write.
    thread.endLocked(result == ColumnResult::Completed ? CalculationEnd::Completed : CalculationEnd::Stopped);
}
