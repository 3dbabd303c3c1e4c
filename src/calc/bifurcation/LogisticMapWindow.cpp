#include "calc/bifurcation/LogisticMapWindow.h"

#include <vector>

#include "calc/bifurcation/BifurcationKernel.h"
#include "calc/common/LambdaRecord.h"
#include "calc/common/ProgressCounter.h"
#include "platform/gpi/GpiApi.h"
#include "plot/CalculationThread.h"
#include "plot/OrderedParallel.h"
#include "plot/FunctionChooser.h"
#include "plot/PlotHost.h"
#include "resources/dlg.h"

namespace {

constexpr CalculationStyle kStyle{"LogisticMap", ID_POPUP_PLOT, LogisticMapWindow::runCalculation, 65535,
                                  StopWait::PollFinished};

} // namespace

void LogisticMapTraits::fillJob(const LogisticMapParams& p, LogisticMapJob& job)
{
    job.input = BifurcationInput{.transientIterations = p.transientIterations,
                                 .plotIterations = p.plotIterations,
                                 .resolutionY = p.resolutionY};
    lambdaRangeToInput(p, job.input);
}

// The running calculation's parameters, with the picture's real size.
LogisticMapParams LogisticMapTraits::describe(const LogisticMapJob& job)
{
    LogisticMapParams p{.resolutionX = job.pictureWidth,
                        .resolutionY = job.pictureHeight,
                        .transientIterations = job.input.transientIterations,
                        .plotIterations = job.input.plotIterations};
    lambdaRangeToRecord(job.input, p);
    return p;
}

LogisticMapWindow::LogisticMapWindow() : CalculationWindowOf(kStyle) {}

void LogisticMapWindow::runWindowThread(void* record)
{
    runWindowThreadOf<LogisticMapWindow>(record);
}

// On a finished diagram: the function chooser, then the chosen analysis's
// launcher with the double click's parameters.
int LogisticMapWindow::onDoubleClick(MPARAM mp1, MPARAM mp2)
{
    if (picture->finished != 1)
        return 0;
    LONG index = 0;
    if (FunctionChooser::chooseFunction(index, clientWindow) != 1)
        return 1;
    if (index >= 0 && index < ANALYSIS_COUNT) {
        if (AnalysisLauncher launch = plotHost().analysisLaunchers[index])
            launch(*this, mp1, mp2);
    }
    return 1;
}

namespace {

// One column's plotted rows that lie in the picture, a byte per row.
struct ColumnPels {
    std::vector<std::uint8_t> rows;
    ColumnResult result = ColumnResult::Completed;
};

// Every column in the calling thread, each pel set as its iterate comes:
// the route that shows each failed pel with its beep.
ColumnResult drawColumnByColumn(const BifurcationPlan& plan, CalculationThread& thread, HPS ps,
                                ProgressCounter& progress)
{
    auto stop = [&thread] { return thread.stopRequested(); };
    return forEachBifurcationColumn(plan, [&](std::int32_t column, long double lambda) {
        thread.step(progress);
        auto plot = [&](std::int32_t row) { CalculationThread::setPelOrBeep(ps, column, row); };
        return computeBifurcationColumn(plan, lambda, plot, stop);
    });
}

// Columns computed on the worker pool and drawn in column order, each in
// one call (pel by pel should that call fail). A row outside the picture is
// clipped without failing, and a pel hit twice is the same pel, so the
// picture is the one of the single thread.
ColumnResult drawInParallel(const BifurcationPlan& plan, CalculationThread& thread, HPS ps, ProgressCounter& progress)
{
    const std::vector<long double> lambdas = lambdaColumns(plan.input.lambdaMin, plan.input.lambdaMax,
                                                           plan.input.lambdaStep, LambdaBound::AtOrBelowMax);
    auto stop = [&thread] { return thread.stopRequested(); };
    const std::int32_t height = plan.height;
    return computeInOrder<ColumnPels>(
        lambdas.size(), ColumnResult::Completed,
        [&](std::size_t column, ColumnPels& out) {
            out.rows.assign(static_cast<std::size_t>(height), 0);
            auto plot = [&](std::int32_t row) {
                if (row >= 0 && row < height)
                    out.rows[static_cast<std::size_t>(row)] = 1;
            };
            out.result = computeBifurcationColumn(plan, lambdas[column], plot, stop);
        },
        [&](std::size_t column, const ColumnPels& in) {
            thread.step(progress);
            const auto x = static_cast<std::int32_t>(column);
            if (GpiSetPelColumn(ps, x, in.rows.data(), height) == GPI_ERROR) {
                for (std::int32_t row = 0; row < height; ++row) {
                    if (in.rows[static_cast<std::size_t>(row)])
                        CalculationThread::setPelOrBeep(ps, x, row);
                }
            }
            return in.result;
        });
}

} // namespace

void LogisticMapWindow::runCalculation(void* argument)
{
    auto& job = *static_cast<LogisticMapJob*>(argument);
    CalculationThread thread(job);
    const BifurcationPlan plan = planBifurcation(job.input);
    const std::optional<HPS> picture = thread.beginPicture(plan.width, plan.height);
    if (!picture)
        return;
    HPS ps = *picture;
    ProgressCounter progress(plan.width,
                             postEveryFor(plan.width, plan.input.transientIterations, plan.input.plotIterations));
    const ColumnResult result = CalculationThread::parallelDrawing(ps) == ParallelDrawing::Allowed
                                    ? drawInParallel(plan, thread, ps, progress)
                                    : drawColumnByColumn(plan, thread, ps, progress);
    thread.end(result == ColumnResult::Completed ? CalculationEnd::Completed : CalculationEnd::Stopped);
}
