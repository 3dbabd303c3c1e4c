#include "calc/autocorrelation/AutocorrelationWindow.h"

#include "calc/common/ProgressCounter.h"
#include "platform/dos/DosApi.h"
#include "plot/CalculationThread.h"
#include "plot/OrderedParallel.h"
#include "plot/PlatformBuffer.h"
#include "resources/dlg.h"

namespace {

constexpr CalculationStyle kStyle{"Autokorrelation Function ", ID_POPUP_PLOT, AutocorrelationWindow::runCalculation,
                                  65535, StopWait::PollFinished};

// Every lag's covariance on the worker pool, drawn in lag order with the
// progress step and the stop test before each point, as one thread would.
ColumnResult lagsInParallel(const AutocorrelationPlan& plan, std::span<const long double> series,
                            long double mean, CalculationThread& thread, ProgressCounter& progress, HPS ps)
{
    if (plan.drawing == AutocorrelationDrawing::Skipped)
        return ColumnResult::Completed;
    return computeInOrder<long double>(
        static_cast<std::size_t>(plan.width), ColumnResult::Completed,
        [&](std::size_t lag, long double& c) {
            if (thread.stopRequested())
                return;
            c = autocovariance(plan, series, mean, static_cast<std::int32_t>(lag));
        },
        [&](std::size_t lag, long double c) {
            thread.step(progress);
            if (thread.stopRequested())
                return ColumnResult::Stopped;
            CalculationThread::setPelOrBeep(ps, static_cast<std::int32_t>(lag), autocorrelationRow(plan, c));
            return ColumnResult::Completed;
        });
}

} // namespace

void AutocorrelationTraits::fillJob(const AutocorrelationParams& p, AutocorrelationJob& job)
{
    job.input = AutocorrelationInput{.lambda = p.lambda,
                                     .x0 = p.x0,
                                     .clipFrom = p.clipFrom,
                                     .clipTo = p.clipTo,
                                     .averagingIterations = p.averagingIterations,
                                     .correlationIterations = p.correlationIterations,
                                     .resolutionX = p.resolutionX,
                                     .resolutionY = p.resolutionY};
}

AutocorrelationParams AutocorrelationTraits::describe(const AutocorrelationJob& job)
{
    const AutocorrelationInput& in = job.input;
    return AutocorrelationParams{.lambda = in.lambda,
                                 .x0 = in.x0,
                                 .averagingIterations = in.averagingIterations,
                                 .correlationIterations = in.correlationIterations,
                                 .resolutionX = in.resolutionX,
                                 .resolutionY = in.resolutionY,
                                 .clipFrom = in.clipFrom,
                                 .clipTo = in.clipTo};
}

AutocorrelationWindow::AutocorrelationWindow() : CalculationWindowOf(kStyle) {}

void AutocorrelationWindow::runWindowThread(void* record)
{
    runWindowThreadOf<AutocorrelationWindow>(record);
}

// The mean, the series, then one point per lag; a stop or a series that
// cannot be had ends without UM_CALCDONE.
void AutocorrelationWindow::runCalculation(void* argument)
{
    auto& job = *static_cast<AutocorrelationJob*>(argument);
    CalculationThread thread(job);
    const AutocorrelationPlan plan = planAutocorrelation(job.input);
    const std::optional<HPS> picture = thread.beginPicture(plan.width, plan.height);
    if (!picture)
        return;
    HPS ps = *picture;
    ProgressCounter progress(plan.width, kPostEveryFivePercent);
    PlatformBuffer<long double> series;
    if (series.allocate(seriesLength(plan)) == BufferAllocation::OutOfMemory) {
        CalculationThread::showNotEnoughMemory();
        thread.end(CalculationEnd::Stopped);
        return;
    }
    auto stop = [&thread] { return thread.stopRequested(); };
    const long double mean = orbitMean(plan);
    ColumnResult result = computeSeries(plan, series.span(), stop);
    if (result == ColumnResult::Completed) {
        result = lagsInParallel(plan, series.span(), mean, thread, progress, ps);
    }
    if (result == ColumnResult::Stopped) {
        thread.end(CalculationEnd::Stopped);
        return;
    }
    DosSleep(1);
    thread.end(CalculationEnd::Completed);
}
