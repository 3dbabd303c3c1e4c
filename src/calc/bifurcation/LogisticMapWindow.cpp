#include "calc/bifurcation/LogisticMapWindow.h"

#include <algorithm>
#include <span>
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

// The plotted rows of a group of columns that lie in the picture, a byte
// per row, lane after lane.
struct ColumnGroupPels {
    std::vector<std::uint8_t> rows;
    BifurcationGroupResult results{};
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

// Draws one computed column in one call (pel by pel should that call fail).
void drawColumn(HPS ps, std::int32_t x, const std::uint8_t* rows, std::int32_t height)
{
    if (GpiSetPelColumn(ps, x, rows, height) != GPI_ERROR)
        return;
    for (std::int32_t row = 0; row < height; ++row) {
        if (rows[row])
            CalculationThread::setPelOrBeep(ps, x, row);
    }
}

// Groups of columns computed on the worker pool (on this thread alone when
// it is the only lane) and drawn in column order, with the progress step
// before each column. A row outside the picture is clipped without
// failing, and a pel hit twice is the same pel, so the picture is the one
// of the column-by-column route; a stopped column is drawn as far as it
// got and ends the picture there.
ColumnResult drawInGroups(const BifurcationPlan& plan, CalculationThread& thread, HPS ps, ProgressCounter& progress)
{
    const std::vector<long double> lambdas =
        lambdaColumns(plan.input.lambdaMin, plan.input.lambdaMax, plan.input.lambdaStep, LambdaBound::AtOrBelowMax);
    const std::int32_t height = plan.height;
    const auto columnBytes = static_cast<std::size_t>(height);
    const std::size_t groups = (lambdas.size() + kBifurcationLanes - 1) / kBifurcationLanes;
    const auto laneCount = [&](std::size_t group) {
        return std::min(kBifurcationLanes, lambdas.size() - group * kBifurcationLanes);
    };
    return computeInOrder<ColumnGroupPels>(
        groups, ColumnResult::Completed,
        [&](std::size_t group, ColumnGroupPels& out) {
            out.rows.assign(columnBytes * kBifurcationLanes, 0);
            const std::span<const long double> groupLambdas(lambdas.data() + group * kBifurcationLanes,
                                                             laneCount(group));
            out.results = computeBifurcationGroupPels(plan, groupLambdas,
                                                      BifurcationPelColumns{out.rows.data(), columnBytes, height},
                                                      thread.job().stopRequested);
        },
        [&](std::size_t group, const ColumnGroupPels& in) {
            for (std::size_t lane = 0; lane < laneCount(group); ++lane) {
                thread.step(progress);
                const auto x = static_cast<std::int32_t>(group * kBifurcationLanes + lane);
                drawColumn(ps, x, in.rows.data() + lane * columnBytes, height);
                if (in.results[lane] == ColumnResult::Stopped)
                    return ColumnResult::Stopped;
            }
            return ColumnResult::Completed;
        },
        columnBytes * kBifurcationLanes);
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
                                    ? drawInGroups(plan, thread, ps, progress)
                                    : drawColumnByColumn(plan, thread, ps, progress);
    thread.end(result == ColumnResult::Completed ? CalculationEnd::Completed : CalculationEnd::Stopped);
}
