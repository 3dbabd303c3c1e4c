/*
 * Computes the autocorrelation picture on a calculation thread: the job's input becomes a plan,
 * the picture is opened, the series is filled, and the lags are then computed in groups and drawn.
 * The groups share the plan, series and mean read-only, and runCalculation keeps these alive until
 * the drawing returns. The stop flag is polled while the series is filled, before each group and
 * before each point.
 */
#include "calc/autocorrelation/AutocorrelationWindow.h"

#include <algorithm>

#include "calc/common/ProgressCounter.h"
#include "platform/dos/DosApi.h"
#include "plot/CalculationThread.h"
#include "plot/OrderedParallel.h"
#include "plot/PlatformBuffer.h"
#include "resources/dlg.h"

namespace {

constexpr CalculationStyle kStyle{"Autokorrelation Function ", ID_POPUP_PLOT, AutocorrelationWindow::runCalculation,
                                  65535, StopWait::PollFinished};

// Every lag's covariance on the worker pool, four lags a unit, drawn in lag
// order with the progress step and the stop test before each point, as one
// thread would.
ColumnResult lagsInParallel(const AutocorrelationPlan& plan, std::span<const long double> series,
                            long double mean, CalculationThread& thread, ProgressCounter& progress, HPS ps)
{
    // Counts as completed, so a picture left empty by its clip range still ends normally.
    if (plan.drawing == AutocorrelationDrawing::Skipped)
        return ColumnResult::Completed;
    const auto lags = static_cast<std::size_t>(plan.width);
    // Rounds up so that a partial group counts: 402 lags give (402 + 3) / 4 = 101 groups.
    const std::size_t groups = (lags + kAutocorrelationLanes - 1) / kAutocorrelationLanes;
    const auto laneCount = [&](std::size_t group) {
        // Four for each group but possibly the last: with 402 lags, group 100 starts at lag 400
        // and gets 2. The subtraction cannot wrap while group stays below groups.
        return std::min(kAutocorrelationLanes, lags - group * kAutocorrelationLanes);
    };
    // The first lambda writes only its own c, which lets groups run at the same time. The progress
    // counter and ps are touched only in the second, where the order matters.
    return computeInOrder<AutocovarianceGroup>(
        groups, ColumnResult::Completed,
        [&](std::size_t group, AutocovarianceGroup& c) {
            // Leaves c without results; the test before each point keeps such a group off the
            // picture as long as the flag stays raised.
            if (thread.stopRequested())
                return;
            c = computeAutocovariances(plan, series, mean, static_cast<std::int32_t>(group * kAutocorrelationLanes),
                                       laneCount(group));
        },
        [&](std::size_t group, const AutocovarianceGroup& c) {
            for (std::size_t lane = 0; lane < laneCount(group); ++lane) {
                thread.step(progress);
                if (thread.stopRequested())
                    return ColumnResult::Stopped;
                // The lag doubles as the pel's column: group 3, lane 2 is lag 14.
                const auto lag = static_cast<std::int32_t>(group * kAutocorrelationLanes + lane);
                CalculationThread::setPelOrBeep(ps, lag, autocorrelationRow(plan, c[lane]));
            }
            return ColumnResult::Completed;
        });
}

} // namespace

void AutocorrelationTraits::fillJob(const AutocorrelationParams& p, AutocorrelationJob& job)
{
    // Copied by value, so later edits of the record do not reach this input. Designated
    // initialisers must follow declaration order, and here the clip bounds come before the
    // iteration counts, unlike in the record.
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
    // The job holds no dialog owner, so dialogOwner keeps its default, NULLHANDLE; a caller that
    // needs an owner has to set it afterwards.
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
    // The cast is unchecked: the argument must point to an AutocorrelationJob that outlives this
    // call.
    auto& job = *static_cast<AutocorrelationJob*>(argument);
    CalculationThread thread(job);
    const AutocorrelationPlan plan = planAutocorrelation(job.input);
    const std::optional<HPS> picture = thread.beginPicture(plan.width, plan.height);
    if (!picture)
        return;
    HPS ps = *picture;
    ProgressCounter progress(plan.width, kPostEveryFivePercent);
    PlatformBuffer<long double> series;
    // At the dialog's limit of 99000000 correlation iterations this asks for over 99 million long
    // doubles, so running out of memory is a real possibility and is reported to the user.
    if (series.allocate(seriesLength(plan)) == BufferAllocation::OutOfMemory) {
        CalculationThread::showNotEnoughMemory();
        thread.end(CalculationEnd::Stopped);
        return;
    }
    auto stop = [&thread] { return thread.stopRequested(); };
    // Has no stop test of its own; a request made meanwhile takes effect at the first test in
    // computeSeries.
    const long double mean = orbitMean(plan);
    ColumnResult result = computeSeries(plan, series.span(), stop);
    // The covariances need the whole series, as even lag 0 reads up to index L; a stopped fill
    // leaves the tail unwritten.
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
