#include "calc/bifurcation/LogisticMapWindow.h"

#include "calc/bifurcation/BifurcationKernel.h"
#include "calc/common/LambdaRecord.h"
#include "calc/common/ProgressCounter.h"
#include "plot/CalculationThread.h"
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

int LogisticMapWindow::onDoubleClick(MPARAM, MPARAM)
{
    if (picture->finished != 1)
        return 0;
    return 1;
}

void LogisticMapWindow::runCalculation(void* argument)
{
    auto& job = *static_cast<LogisticMapJob*>(argument);
    CalculationThread thread(job);
    const BifurcationPlan plan = planBifurcation(job.input);
    HPS ps = thread.beginPicture(plan.width, plan.height);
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
