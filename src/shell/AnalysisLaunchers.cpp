/*
 * Turns a mouse selection on the bifurcation diagram into the parameters of a further calculation.
 * A launcher first runs the window's tracker, then looks up the diagram's current input, and lets
 * valueOfPixel convert the marked pixels with that input's limits. The result goes into a heap
 * record that is passed to a new window thread, or, for a zoom in place, back to the same window.
 * A launcher returns false when the tracker fails or no calculation is left, and true otherwise.
 */
#include "shell/AnalysisLaunchers.h"

#include "calc/autocorrelation/AutocorrelationWindow.h"
#include "calc/bifurcation/LogisticMapWindow.h"
#include "calc/common/PixelLambda.h"
#include "calc/construction/GraphicConstructionWindow.h"
#include "calc/density/InvariantDensityWindow.h"
#include "calc/liapunov/LiapunovWindow.h"
#include "calc/spectrum/PowerSpectrumWindow.h"
#include "platform/dos/DosApi.h"
#include "plot/PlotHost.h"

namespace {

// Stack size for the threads started here, except the power spectrum's, which brings its own.
constexpr ULONG WINDOW_STACK = 128000;

// The diagram's current calculation, whose values the marked pixels map to;
// null when the window closed, and freed its job, inside the tracker.
const BifurcationInput* shownDiagram(PlotWindow& window)
{
    // The cast is unchecked, so the window's job must be a LogisticMapJob. The returned pointer
    // points into that job and is valid only as long as the job.
    const auto* job = static_cast<const LogisticMapJob*>(window.job);
    return job ? &job->input : nullptr;
}

// Marks one column and starts a window of the class with its record's
// lambda taken from it.
template <typename Record>
bool openAtColumn(PlotWindow& window, MPARAM mp1, void (*routine)(void*), ULONG stack)
{
    ColumnSelection picked;
    // The job is looked up after the tracker returns; a pointer fetched before it could refer to a
    // job freed meanwhile.
    const BifurcationInput* shown = window.trackColumn(mp1, picked) ? shownDiagram(window) : nullptr;
    if (!shown)
        return false;
    // The record is on the heap because it must outlive this call; the thread gets the pointer and
    // nothing here deletes it. Fields other than lambda keep the record's defaults.
    auto* record = new Record();
    record->lambda = valueOfPixel(shown->lambdaMin, shown->lambdaMax, picked.column, picked.pictureWidth);
    beginThread(routine, stack, record);
    return true;
}

} // namespace

void AnalysisLaunchers::install(PlotHost& host)
{
    // The slot number alone identifies an analysis, so changing the order makes an index open a
    // different one.
    host.analysisLaunchers[0] = openZoomedDiagram;
    host.analysisLaunchers[1] = openLiapunov;
    host.analysisLaunchers[2] = openPowerSpectrum;
    host.analysisLaunchers[3] = openAutocorrelation;
    host.analysisLaunchers[4] = openInvariantDensity;
    host.analysisLaunchers[5] = openGraphicConstruction;
}

bool AnalysisLaunchers::openZoomedDiagram(PlotWindow& window, MPARAM mp1, MPARAM)
{
    BoxSelection box;
    const BifurcationInput* shown = window.trackBox(mp1, box) ? shownDiagram(window) : nullptr;
    if (!shown)
        return false;
    // The right and top edges serve as width and height, which takes the picture rectangle to
    // start at 0,0.
    const std::int32_t w = box.pictureRect.xRight;
    const std::int32_t h = box.pictureRect.yTop;
    auto& diagram = static_cast<LogisticMapWindow&>(window);
    // Without a shown record there is nothing to copy, so a new window is opened even when zooming
    // in place is chosen.
    const bool inPlace = plotHost().zoomInPlace == 1 && diagram.shownRecord();
    // In place the diagram keeps its own picture size; a new window starts
    // from the defaults.
    auto* record = inPlace ? new LogisticMapParams(*diagram.shownRecord()) : new LogisticMapParams();
    // The four limits are computed from the shown input, not from the record being filled, so
    // storing lambdaMin does not shift the mapping of lambdaMax.
    record->lambdaMin = valueOfPixel(shown->lambdaMin, shown->lambdaMax, box.selection.xLeft, w);
    record->lambdaMax = valueOfPixel(shown->lambdaMin, shown->lambdaMax, box.selection.xRight, w);
    record->clipFrom = valueOfPixel(shown->clipFrom, shown->clipTo, box.selection.yBottom, h);
    record->clipTo = valueOfPixel(shown->clipFrom, shown->clipTo, box.selection.yTop, h);
    // The iteration counts are carried over, so a new window does not fall back to its default
    // counts.
    record->transientIterations = shown->transientIterations;
    record->plotIterations = shown->plotIterations;
    if (inPlace) {
        // The record is deleted right after this call, so showRecord must not keep a reference to
        // it.
        diagram.showRecord(*record);
        delete record;
        return true;
    }
    beginThread(LogisticMapWindow::runWindowThread, WINDOW_STACK, record);
    return true;
}

bool AnalysisLaunchers::openLiapunov(PlotWindow& window, MPARAM mp1, MPARAM)
{
    RangeSelection range;
    const BifurcationInput* shown = window.trackRange(mp1, range) ? shownDiagram(window) : nullptr;
    if (!shown)
        return false;
    auto* record = new LiapunovParams();
    // Only the lambda range comes from the diagram; the other parameters stay at their defaults.
    record->lambdaMin = valueOfPixel(shown->lambdaMin, shown->lambdaMax, range.left, range.pictureWidth);
    record->lambdaMax = valueOfPixel(shown->lambdaMin, shown->lambdaMax, range.right, range.pictureWidth);
    beginThread(LiapunovWindow::runWindowThread, WINDOW_STACK, record);
    return true;
}

bool AnalysisLaunchers::openPowerSpectrum(PlotWindow& window, MPARAM mp1, MPARAM)
{
    return openAtColumn<PowerSpectrumParams>(window, mp1, PowerSpectrumWindow::runWindowThread,
                                             PowerSpectrumWindow::WINDOW_STACK);
}

bool AnalysisLaunchers::openAutocorrelation(PlotWindow& window, MPARAM mp1, MPARAM)
{
    // The last parameter is unused; it is there because the launchers share one signature for the
    // table.
    return openAtColumn<AutocorrelationParams>(window, mp1, AutocorrelationWindow::runWindowThread, WINDOW_STACK);
}

bool AnalysisLaunchers::openInvariantDensity(PlotWindow& window, MPARAM mp1, MPARAM)
{
    return openAtColumn<InvariantDensityParams>(window, mp1, InvariantDensityWindow::runWindowThread, WINDOW_STACK);
}

bool AnalysisLaunchers::openGraphicConstruction(PlotWindow& window, MPARAM mp1, MPARAM)
{
    return openAtColumn<GraphicConstructionParams>(window, mp1, GraphicConstructionWindow::runWindowThread,
                                                   WINDOW_STACK);
}
