/*
 * Carries a Liapunov picture from its confirmed parameters to its drawn points. The traits copy
 * values between the parameter record and the job, and the thread routine derives the plan, draws
 * the zero line and then the columns. Computing a pair of columns writes just that pair's result,
 * while progress and drawing are left to the callback that takes the pairs in order. A stop found
 * in either stage reaches the routine as a Stopped result.
 */
#include "calc/liapunov/LiapunovWindow.h"

#include <algorithm>
#include <span>
#include <vector>

#include "calc/common/LambdaRecord.h"
#include "calc/common/ProgressCounter.h"
#include "calc/liapunov/LiapunovKernel.h"
#include "platform/gpi/GpiApi.h"
#include "plot/CalculationThread.h"
#include "plot/OrderedParallel.h"
#include "resources/dlg.h"

namespace {

// The window waits for the calculation thread's end rather than polling its
// flag.
constexpr CalculationStyle kStyle{"Liapunov Exponent", ID_POPUP_PLOT, LiapunovWindow::runCalculation, 65535,
                                  StopWait::WaitForThread};

// Each column is one pel in column order, so the pool may always help; the
// columns go to it in pairs, each pair computed in one loop, and are drawn
// in column order with the progress step before each.
ColumnResult drawColumnsInPairs(const LiapunovPlan& plan, CalculationThread& thread, ProgressCounter& progress, HPS ps)
{
    auto stop = [&thread] { return thread.stopRequested(); };
    // The whole list is built first so that a group can pick its lambdas by index, without the
    // running sum of the groups before it.
    const std::vector<long double> lambdas =
        lambdaColumns(plan.input.lambdaMin, plan.input.lambdaMax, plan.input.lambdaStep, LambdaBound::BelowMax);
    // Rounds up so that an odd last column still gets a group: 401 lambdas give 402 / 2 = 201
    // groups.
    const std::size_t groups = (lambdas.size() + kLiapunovLanes - 1) / kLiapunovLanes;
    const auto laneCount = [&](std::size_t group) {
        // The last group may be short: with 401 lambdas, group 200 has min(2, 401 − 400) = 1 lane,
        // and the repeated result in its spare lane is not drawn.
        return std::min(kLiapunovLanes, lambdas.size() - group * kLiapunovLanes);
    };
    return computeInOrder<LiapunovGroup>(
        groups, ColumnResult::Completed,
        [&](std::size_t group, LiapunovGroup& out) {
            out = computeLiapunovGroup(
                plan, std::span<const long double>(lambdas.data() + group * kLiapunovLanes, laneCount(group)), stop);
        },
        [&](std::size_t group, const LiapunovGroup& estimates) {
            for (std::size_t lane = 0; lane < laneCount(group); ++lane) {
                // Progress advances before the result is looked at, so a stopped column still
                // counts as one step.
                thread.step(progress);
                if (estimates[lane].result == ColumnResult::Stopped)
                    return ColumnResult::Stopped;
                // Lane 1 of group 3 is column 3 × 2 + 1 = 7.
                const auto column = static_cast<std::int32_t>(group * kLiapunovLanes + lane);
                CalculationThread::setPelOrBeep(ps, column, estimates[lane].row);
            }
            return ColumnResult::Completed;
        });
}

} // namespace

void LiapunovTraits::fillJob(const LiapunovParams& p, LiapunovJob& job)
{
    // This replaces the whole input, so it must come before lambdaRangeToInput, whose values it
    // would otherwise wipe out.
    job.input = LiapunovInput{.periodT = p.periodT, .resolutionY = p.resolutionY};
    lambdaRangeToInput(p, job.input);
}

// The running calculation's parameters, with the picture's real size.
LiapunovParams LiapunovTraits::describe(const LiapunovJob& job)
{
    LiapunovParams p{.resolutionX = job.pictureWidth, .resolutionY = job.pictureHeight, .periodT = job.input.periodT};
    lambdaRangeToRecord(job.input, p);
    return p;
}

LiapunovWindow::LiapunovWindow() : CalculationWindowOf(kStyle) {}

void LiapunovWindow::runWindowThread(void* record)
{
    runWindowThreadOf<LiapunovWindow>(record);
}

void LiapunovWindow::runCalculation(void* argument)
{
    auto& job = *static_cast<LiapunovJob*>(argument);
    CalculationThread thread(job);
    const LiapunovPlan plan = planLiapunov(job.input);
    const std::optional<HPS> picture = thread.beginPicture(plan.width, plan.height);
    if (!picture)
        return;
    HPS ps = *picture;
    // The zero line is drawn ahead of the columns, so points that fall on its row are set over it.
    POINTL from{0, plan.zeroRow};
    POINTL to{plan.width, plan.zeroRow};
    // GpiLine starts from the current position, which GpiMove has to set to the left end first.
    GpiMove(ps, &from);
    GpiLine(ps, &to);
    ProgressCounter progress(plan.width, kPostEveryFivePercent);
    const ColumnResult result = drawColumnsInPairs(plan, thread, progress, ps);
    thread.end(result == ColumnResult::Completed ? CalculationEnd::Completed : CalculationEnd::Stopped);
}
