#include "calc/bifurcation/LogisticMapWindow.h"

#include <algorithm>
#include <atomic>
#include <span>
#include <tuple>
#include <vector>

#include "calc/bifurcation/BifurcationKernel.h"
#include "calc/bifurcation/BifurcationVisits.h"
#include "calc/common/LambdaRecord.h"
#include "calc/common/ProgressCounter.h"
#include "platform/dos/DosApi.h"
#include "platform/gpi/GpiApi.h"
#include "platform/win/WinApi.h"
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
    job.shade = p.shade;
}

// The running calculation's parameters, with the picture's real size.
LogisticMapParams LogisticMapTraits::describe(const LogisticMapJob& job)
{
    LogisticMapParams p{.resolutionX = job.pictureWidth,
                        .resolutionY = job.pictureHeight,
                        .transientIterations = job.input.transientIterations,
                        .plotIterations = job.input.plotIterations};
    lambdaRangeToRecord(job.input, p);
    p.shade = job.shade;
    return p;
}

LogisticMapWindow::LogisticMapWindow() : CalculationWindowOf(kStyle)
{
    if (!popupMenu)
        return;
    MENUITEM item{MIT_END, MIS_TEXT, 0, IDM_POPUP_SHADE_DENSITY, NULLHANDLE, 0};
    WinSendMsg(popupMenu, MM_INSERTITEM, MPFROMP(&item), MPFROMP("Shade by density"));
}

// The shared items, and the shade item checked while the record is shaded.
int LogisticMapWindow::updatePopupMenu()
{
    CalculationWindowOf::updatePopupMenu();
    const LogisticMapParams* record = confirmedRecord();
    const USHORT checked = record && record->shade == BifurcationShade::Density ? MIA_CHECKED : 0;
    WinSendMsg(popupMenu, MM_SETITEMATTR, MPFROM2SHORT(IDM_POPUP_SHADE_DENSITY, TRUE),
               MPFROM2SHORT(MIA_CHECKED, checked));
    return 1;
}

int LogisticMapWindow::handleMessage(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_COMMAND && SHORT1FROMMP(mp1) == IDM_POPUP_SHADE_DENSITY) {
        toggleShade();
        return 1;
    }
    return CalculationWindow::handleMessage(hwnd, msg, mp1, mp2);
}

void LogisticMapWindow::toggleShade()
{
    LogisticMapParams* record = confirmedRecord();
    if (!record) {
        DosBeep(60, 100);
        return;
    }
    record->shade = record->shade == BifurcationShade::Density ? BifurcationShade::None : BifurcationShade::Density;
    recomputeInPlace();
}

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

    auto unitFields() { return std::tie(rows, results); }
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

// One column's visit counts and how its orbit ended.
struct ColumnVisits {
    std::vector<std::uint32_t> rows;
    ColumnResult result = ColumnResult::Completed;

    auto unitFields() { return std::tie(rows, result); }
};

// The visit counts of the picture's columns on the worker pool, taken in
// column order with the progress step before each; a stopped column ends
// the counting there, the counts so far kept.
ColumnResult countVisits(const BifurcationPlan& plan, CalculationThread& thread, ProgressCounter& progress,
                         BifurcationVisits& visits)
{
    const std::vector<long double> lambdas =
        lambdaColumns(plan.input.lambdaMin, plan.input.lambdaMax, plan.input.lambdaStep, LambdaBound::AtOrBelowMax);
    const auto height = static_cast<std::size_t>(plan.height);
    const std::size_t columns = std::min(lambdas.size(), static_cast<std::size_t>(plan.width));
    const std::atomic<std::int32_t>& stopFlag = thread.job().stopRequested;
    return computeInOrder<ColumnVisits>(
        columns, ColumnResult::Completed,
        [&](std::size_t column, ColumnVisits& out) {
            out.rows.assign(height, 0);
            out.result = countColumnVisits(plan, lambdas[column], out.rows, [&stopFlag] { return stopFlag == 1; });
        },
        [&](std::size_t column, const ColumnVisits& in) {
            thread.step(progress);
            std::copy(in.rows.begin(), in.rows.end(),
                      visits.counts.begin() + static_cast<std::ptrdiff_t>(column * height));
            return in.result;
        },
        height * sizeof(std::uint32_t));
}

// The grey levels of the counts into the bitmap in one call, as 24-bit
// scans from the bottom; a failed call beeps.
void drawGreyLevels(HPS ps, const BifurcationVisits& visits)
{
    const auto width = static_cast<std::size_t>(visits.width);
    const std::size_t rowBytes = (3 * width + 3) / 4 * 4;
    std::vector<BYTE> scans(rowBytes * static_cast<std::size_t>(visits.height));
    const std::uint32_t most = visits.most();
    for (std::int32_t y = 0; y < visits.height; ++y) {
        BYTE* row = scans.data() + static_cast<std::size_t>(y) * rowBytes;
        for (std::int32_t x = 0; x < visits.width; ++x) {
            const std::uint8_t grey = densityGrey(visits.at(x, y), most);
            std::fill_n(row + 3 * static_cast<std::size_t>(x), 3, grey);
        }
    }
    BITMAPINFO2 info{};
    info.cbFix = sizeof(BITMAPINFOHEADER2);
    info.cPlanes = 1;
    info.cBitCount = 24;
    if (GpiSetBitmapBits(ps, 0, visits.height, scans.data(), &info) != visits.height)
        DosBeep(60, 100);
}

// The shaded diagram: the counts first, then every pel's grey level at once
// (a level needs the largest count), so a stopped picture shows the columns
// counted so far.
ColumnResult drawShaded(const BifurcationPlan& plan, CalculationThread& thread, HPS ps, ProgressCounter& progress)
{
    BifurcationVisits visits{plan.width, plan.height, {}};
    visits.counts.assign(static_cast<std::size_t>(plan.width) * static_cast<std::size_t>(plan.height), 0);
    const ColumnResult result = countVisits(plan, thread, progress, visits);
    drawGreyLevels(ps, visits);
    return result;
}

} // namespace

void LogisticMapWindow::runCalculation(void* argument)
{
    auto& job = *static_cast<LogisticMapJob*>(argument);
    CalculationThread thread(job);
    const BifurcationPlan plan = planBifurcation(job.input);
    const bool shaded = job.shade == BifurcationShade::Density;
    const std::optional<HPS> picture =
        thread.beginPicture(plan.width, plan.height, shaded ? PictureColours::GreyLevels : PictureColours::Fewest);
    if (!picture)
        return;
    HPS ps = *picture;
    ProgressCounter progress(plan.width,
                             postEveryFor(plan.width, plan.input.transientIterations, plan.input.plotIterations));
    ColumnResult result;
    if (shaded)
        result = drawShaded(plan, thread, ps, progress);
    else if (CalculationThread::parallelDrawing(ps) == ParallelDrawing::Allowed)
        result = drawInGroups(plan, thread, ps, progress);
    else
        result = drawColumnByColumn(plan, thread, ps, progress);
    thread.end(result == ColumnResult::Completed ? CalculationEnd::Completed : CalculationEnd::Stopped);
}
