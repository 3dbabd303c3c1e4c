#include "calc/bifurcation/LogisticMapWindow.h"

#include "calc/bifurcation/BifurcationKernel.h"
#include "calc/common/LambdaRecord.h"
#include "calc/common/ProgressCounter.h"
#include "plot/CalculationThread.h"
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
    auto stop = [&thread] { return thread.stopRequested(); };
    ColumnResult result = forEachBifurcationColumn(plan, [&](std::int32_t column, long double lambda) {
        thread.step(progress);
        auto plot = [&](std::int32_t row) { CalculationThread::setPelOrBeep(ps, column, row); };
        return computeBifurcationColumn(plan, lambda, plot, stop);
    });
    thread.end(result == ColumnResult::Completed ? CalculationEnd::Completed : CalculationEnd::Stopped);
}
