#include "calc/autocorrelation/AutocorrelationWindow.h"

#include <new>
#include <vector>

#include "calc/common/ProgressCounter.h"
#include "platform/dos/DosApi.h"
#include "plot/CalculationThread.h"
#include "resources/dlg.h"

namespace {

constexpr CalculationStyle kStyle{"Autokorrelation Function ", ID_POPUP_PLOT, AutocorrelationWindow::runCalculation,
                                  65535, StopWait::PollFinished};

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
    std::vector<long double> series;
    try {
        series.resize(seriesLength(plan));
    } catch (const std::bad_alloc&) {
        thread.end(CalculationEnd::Stopped);
        return;
    }
    auto stop = [&thread] { return thread.stopRequested(); };
    const long double mean = orbitMean(plan);
    ColumnResult result = computeSeries(plan, series, stop);
    if (result == ColumnResult::Completed) {
        result = drawAutocorrelation(
            plan, series, mean, [&] { thread.step(progress); },
            [ps](std::int32_t lag, std::int32_t row) { CalculationThread::setPelOrBeep(ps, lag, row); }, stop);
    }
    if (result == ColumnResult::Stopped) {
        thread.end(CalculationEnd::Stopped);
        return;
    }
    DosSleep(1);
    thread.end(CalculationEnd::Completed);
}
