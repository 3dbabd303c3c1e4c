#include "calc/mandelbrot/MandelbrotWindow.h"

#include <iterator>
#include <vector>

#include "calc/mandelbrot/BoundaryScan.h"
#include "calc/mandelbrot/MandelbrotSurfaces.h"
#include "calc/mandelbrot/ScanWithCountsAhead.h"
#include "calc/mandelbrot/SharedCounts.h"
#include "calc/mandelbrot/ViewPixelCount.h"
#include "dialogs/NumberText.h"
#include "calc/mandelbrot/SmoothColours.h"
#include "calc/mandelbrot/SmoothPerturbation.h"
#include "platform/dos/DosApi.h"
#include "platform/gpi/GpiApi.h"
#include "platform/win/WinApi.h"
#include "plot/CalculationThread.h"
#include "plot/ExportFile.h"
#include "plot/OpenFileName.h"
#include "plot/OrderedParallel.h"
#include "plot/PlatformBuffer.h"
#include "plot/PlotHost.h"
#include "plot/PlotPicture.h"
#include "plot/RecordSettings.h"
#include "plot/UnitShare.h"
#include "plot/UserMessages.h"
#include "plot/ViewFile.h"
#include "plot/WorkerPool.h"
#include "resources/dlg.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>
#include <tuple>

namespace {

constexpr CalculationStyle kStyle{"Mandelbrot Set ", ID_POPUP_PLOT, MandelbrotWindow::runCalculation, 65535,
                                  StopWait::PollFinished};
constexpr ULONG WINDOW_STACK = 128000;

// How a picture's pixels are counted: in long double as written, or by
// perturbation against a reference orbit.
enum class DeepCounting { Written, Perturbation };

ColourMode colourModeOf(std::int32_t value)
{
    // The value must be 0, 1 or 2, as the dialog's choices give; with any other, every count would
    // be drawn and no colour selected.
    return static_cast<ColourMode>(value);
}

// Shows the picture in the window while it is computed.
void goLive(MandelbrotJob& job)
{
    // The flag is set before the message is posted, so it is already up when UM_FITWINDOW is
    // handled. The short sleep lets other threads run before the scan begins.
    job.picture->live = 1;
    WinPostMsg(job.clientWindow, UM_FITWINDOW, nullptr, nullptr);
    DosSleep(1);
}

// The viewport the boundary scan walks: the job's own, or for a view
// counted by perturbation the same size and limit over a unit range, as
// the long double ends of a deep view may coincide and only its counts
// depend on the range.
MandelbrotViewport scanViewport(const MandelbrotJob& job, DeepCounting deep)
{
    MandelbrotViewport viewport = job.viewport;
    if (deep == DeepCounting::Perturbation) {
        viewport.xMin = viewport.yMin = 0.0L;
        viewport.xMax = viewport.yMax = 1.0L;
    }
    return viewport;
}

// Whether the picture's counts are spread over the processes of a share
// rather than computed ahead on this process's workers alone.
bool sharesCounts(const MandelbrotViewport& viewport)
{
    const UnitShare* share = UnitShare::installed();
    return share && share->ranks() > 1 && CountsAhead::fits(viewport);
}

// The scan over a count map of its own, on this thread, while the worker
// pool counts pixels ahead for it with the counts countsOf(prepared scan)
// gives; a count map that cannot be had is said with a message box and
// computes nothing. With the units shared among processes, every pixel is
// counted across them first and only the gathering process scans.
template <typename CountsOf>
ScanResult scanWith(MandelbrotJob& job, CalculationThread& thread, HPS bitmap, const MandelbrotViewport& viewport,
                    const CountsOf& countsOf)
{
    BoundaryScan boundary(viewport, job.colorMode);
    PlatformBuffer<IterationCount> countMap;
    if (countMap.allocate(BoundaryScan::countMapCells(viewport)) == BufferAllocation::OutOfMemory) {
        CalculationThread::showNotEnoughMemory();
        return ScanResult::NotPrepared;
    }
    if (boundary.prepare(countMap.span()) != ScanStart::Ready)
        return ScanResult::NotPrepared;
    // The drawing kept so far goes out with each progress step and at the
    // end, so the window is never more than a percent behind the scan.
    MandelbrotSurfaces surfaces(bitmap, job);
    const auto stop = [&thread] { return thread.stopRequested(); };
    const auto progress = [&](std::int32_t percent) {
        surfaces.flush();
        thread.postProgress(percent);
    };
    ScanResult result;
    if (sharesCounts(viewport)) {
        if (!countEveryPixel(boundary, countsOf(boundary), stop))
            return ScanResult::Stopped;
        // The processes that only count leave the scan to the gathering one.
        if (UnitShare::installed()->rank() != 0)
            return ScanResult::Completed;
        result = boundary.scanPictureWith(countsOf(boundary), surfaces, stop, progress);
    } else {
        result =
            scanWithCountsAhead(boundary, WorkerPool::instance(), countsOf(boundary), surfaces, stop, progress, stop);
    }
    surfaces.flush();
    return result;
}

// The calculation's stop as the test a deep view's reference orbit asks as
// it goes.
StopTest stopTestOf(const CalculationThread& thread)
{
    return [&thread] { return thread.stopRequested(); };
}

// The counting of a deep view that make() prepares, its reference orbit
// first, which may take long: the title shows 0 % meanwhile, a stop ends
// the calculation there (the reference's computation asks for it as it
// goes), and counts that do not fit in memory are said with a message box.
// Empty in those cases and when make() finds the view cannot be counted.
template <typename Make>
auto deepCounting(CalculationThread& thread, const Make& make) -> decltype(make())
{
    thread.postProgress(0);
    try {
        auto counts = make();
        if (thread.stopRequested())
            return std::nullopt;
        return counts;
    } catch (const std::bad_alloc&) {
        CalculationThread::showNotEnoughMemory();
        return std::nullopt;
    }
}

// The written scan with the long double counts where long double resolves
// the view, the same scan with perturbation counts beyond.
ScanResult scan(MandelbrotJob& job, CalculationThread& thread, HPS bitmap)
{
    if (!needsDeepCounting(job.exact)) {
        return scanWith(job, thread, bitmap, scanViewport(job, DeepCounting::Written),
                        [](const BoundaryScan& boundary) { return boundary.escapeCounts(); });
    }
    const std::optional<ViewPixelCount> counts =
        deepCounting(thread, [&job, &thread] { return ViewPixelCount::of(job.exact, stopTestOf(thread)); });
    if (!counts)
        return ScanResult::NotPrepared;
    return scanWith(job, thread, bitmap, scanViewport(job, DeepCounting::Perturbation),
                    [&counts](const BoundaryScan&) -> const ViewPixelCount& { return *counts; });
}

// One row of the smooth picture as 24-bit blue green red pels.
struct SmoothRow {
    std::vector<BYTE> pels;

    auto unitFields() { return std::tie(pels); }
};

// The smooth picture row by row on the worker pool, each pel the colour
// of escapeOf(x, y), each row set into the bitmap in row order with the
// progress after it; a stop ends it there.
template <typename EscapeOf>
ScanResult drawSmoothWith(MandelbrotJob& job, CalculationThread& thread, HPS bitmap, const EscapeOf& escapeOf)
{
    const MandelbrotViewport& v = job.viewport;
    const auto width = static_cast<std::size_t>(v.width);
    const std::size_t rowBytes = (3 * width + 3) / 4 * 4;
    BITMAPINFO2 info{};
    info.cbFix = sizeof(BITMAPINFOHEADER2);
    info.cPlanes = 1;
    info.cBitCount = 24;
    std::int32_t shown = -1;
    const bool completed = computeInOrder<SmoothRow>(
        static_cast<std::size_t>(v.height), true,
        [&](std::size_t y, SmoothRow& row) {
            row.pels.assign(rowBytes, 0);
            if (thread.stopRequested())
                return;
            for (std::size_t x = 0; x < width; ++x) {
                const ContinuousEscape escape = escapeOf(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
                const std::uint32_t colour = smoothColour(job.palette, escape, v.iterations);
                row.pels[3 * x] = static_cast<BYTE>(colour);
                row.pels[3 * x + 1] = static_cast<BYTE>(colour >> 8);
                row.pels[3 * x + 2] = static_cast<BYTE>(colour >> 16);
            }
        },
        [&](std::size_t y, const SmoothRow& row) {
            if (thread.stopRequested())
                return false;
            if (GpiSetBitmapBits(bitmap, static_cast<LONG>(y), 1, row.pels.data(), &info) != 1)
                DosBeep(60, 100);
            const auto percent = static_cast<std::int32_t>((y + 1) * 100 / static_cast<std::size_t>(v.height));
            if (percent != shown && percent < 100)
                thread.postProgress(percent);
            shown = percent;
            return true;
        },
        rowBytes);
    return completed ? ScanResult::Completed : ScanResult::Stopped;
}

// The smooth picture over the scan's pixel grid, c = (xMin + dx·x) +
// i(yMin + dy·y): in long double where long double resolves the view, by
// perturbation beyond.
ScanResult drawSmooth(MandelbrotJob& job, CalculationThread& thread, HPS bitmap)
{
    if (needsDeepCounting(job.exact)) {
        const std::optional<SmoothPerturbation> deep =
            deepCounting(thread, [&job, &thread] { return SmoothPerturbation::of(job.exact, stopTestOf(thread)); });
        if (!deep)
            return ScanResult::NotPrepared;
        return drawSmoothWith(job, thread, bitmap, *deep);
    }
    const MandelbrotViewport& v = job.viewport;
    if (checkViewport(v) != ViewportCheck::Valid)
        return ScanResult::NotPrepared;
    const long double dx = (v.xMax - v.xMin) / static_cast<long double>(v.width - 1);
    const long double dy = (v.yMax - v.yMin) / static_cast<long double>(v.height - 1);
    return drawSmoothWith(job, thread, bitmap, [&v, dx, dy](std::int32_t x, std::int32_t y) {
        return continuousEscape(v.xMin + dx * static_cast<long double>(x), v.yMin + dy * static_cast<long double>(y),
                                v.iterations);
    });
}

} // namespace

void MandelbrotTraits::fillJob(const MandelbrotParams& p, MandelbrotJob& job)
{
    job.viewport = MandelbrotViewport{.xMin = p.xMin,
                                      .xMax = p.xMax,
                                      .yMin = p.yMin,
                                      .yMax = p.yMax,
                                      .iterations = p.iterations,
                                      .width = p.resolutionX,
                                      .height = p.resolutionY};
    job.exact = exactViewOf(p);
    job.drawWhileComputing = p.drawWhileComputing == 1 ? LiveDrawing::On : LiveDrawing::Off;
    job.colorMode = colourModeOf(p.colorMode);
    job.palette = p.palette;
}

MandelbrotParams MandelbrotTraits::describe(const MandelbrotJob& job)
{
    const MandelbrotViewport& v = job.viewport;
    // A deep view keeps its texts; a view long double resolves is shown as
    // written, each bound with more digits only where the written 15
    // decimals would move it by more than a 1024th of a pixel.
    const bool deep = needsDeepCounting(job.exact);
    const long double spacing = std::min((v.xMax - v.xMin) / static_cast<long double>(std::max(v.width - 1, 1)),
                                         (v.yMax - v.yMin) / static_cast<long double>(std::max(v.height - 1, 1)));
    const auto text = [deep, spacing](const std::string& exact, long double value) {
        if (deep)
            return exact;
        const long double written = textToExtended(formatExtended15(value).c_str());
        return std::fabs(written - value) > spacing / 1024.0L ? shortestBoundText(value) : std::string();
    };
    return MandelbrotParams{.xMin = v.xMin,
                            .xMax = v.xMax,
                            .yMin = v.yMin,
                            .yMax = v.yMax,
                            .iterations = v.iterations,
                            .resolutionX = v.width,
                            .resolutionY = v.height,
                            .drawWhileComputing = job.drawWhileComputing == LiveDrawing::On ? 1 : 0,
                            .colorMode = static_cast<std::int32_t>(job.colorMode),
                            .palette = job.palette,
                            .xMinText = text(job.exact.xMin, v.xMin),
                            .xMaxText = text(job.exact.xMax, v.xMax),
                            .yMinText = text(job.exact.yMin, v.yMin),
                            .yMaxText = text(job.exact.yMax, v.yMax)};
}

namespace {

constexpr SmoothPalette kPalettes[] = {SmoothPalette::Fire, SmoothPalette::Ocean, SmoothPalette::Grey};
constexpr const char* kPaletteTexts[] = {"Palette: Fire", "Palette: Ocean", "Palette: Grey"};

USHORT paletteItem(std::size_t index)
{
    return static_cast<USHORT>(IDM_POPUP_PALETTE_FIRST + index);
}

// A bound's exact text where the record keeps one, else its value's.
std::string boundSetting(const std::string& exact, long double value)
{
    return exact.empty() ? record_settings::valueText(value, FieldKind::Real) : exact;
}

// The view file settings of a record: its plane, iterations, size and mode.
std::vector<FieldSetting> viewSettingsOf(const MandelbrotParams& record)
{
    const DeepViewport exact = exactViewOf(record);
    return {{"xMin", boundSetting(exact.xMin, record.xMin)},     {"xMax", boundSetting(exact.xMax, record.xMax)},
            {"yMin", boundSetting(exact.yMin, record.yMin)},     {"yMax", boundSetting(exact.yMax, record.yMax)},
            {"iterations", std::to_string(record.iterations)},   {"resolutionX", std::to_string(record.resolutionX)},
            {"resolutionY", std::to_string(record.resolutionY)}, {"colorMode", std::to_string(record.colorMode)}};
}

void showViewRefusal(const std::string& text)
{
    WinMessageBox(HWND_DESKTOP, plotHost().mainFrame(), text.c_str(), "Open view", 0, MB_ENTER | MB_ERROR);
}

} // namespace

MandelbrotWindow::MandelbrotWindow() : CalculationWindowOf(kStyle)
{
    if (!popupMenu)
        return;
    for (std::size_t i = 0; i < std::size(kPalettes); ++i) {
        MENUITEM item{MIT_END, MIS_TEXT, 0, paletteItem(i), NULLHANDLE, 0};
        WinSendMsg(popupMenu, MM_INSERTITEM, MPFROMP(&item), MPFROMP(kPaletteTexts[i]));
    }
    MENUITEM save{MIT_END, MIS_TEXT, 0, IDM_POPUP_SAVE_VIEW, NULLHANDLE, 0};
    WinSendMsg(popupMenu, MM_INSERTITEM, MPFROMP(&save), MPFROMP("Save view\u2026"));
    MENUITEM open{MIT_END, MIS_TEXT, 0, IDM_POPUP_OPEN_VIEW, NULLHANDLE, 0};
    WinSendMsg(popupMenu, MM_INSERTITEM, MPFROMP(&open), MPFROMP("Open view\u2026"));
}

// The shared items, and the record's palette checked.
int MandelbrotWindow::updatePopupMenu()
{
    CalculationWindowOf::updatePopupMenu();
    const MandelbrotParams* record = confirmedRecord();
    for (std::size_t i = 0; i < std::size(kPalettes); ++i) {
        const USHORT checked = record && record->palette == kPalettes[i] ? MIA_CHECKED : 0;
        WinSendMsg(popupMenu, MM_SETITEMATTR, MPFROM2SHORT(paletteItem(i), TRUE), MPFROM2SHORT(MIA_CHECKED, checked));
    }
    setItemState(IDM_POPUP_SAVE_VIEW, shownRecord() ? ItemState::Enabled : ItemState::Disabled);
    return 1;
}

int MandelbrotWindow::handleMessage(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_COMMAND) {
        const USHORT command = SHORT1FROMMP(mp1);
        for (std::size_t i = 0; i < std::size(kPalettes); ++i) {
            if (command == paletteItem(i)) {
                choosePalette(kPalettes[i]);
                return 1;
            }
        }
        if (command == IDM_POPUP_SAVE_VIEW) {
            saveView();
            return 1;
        }
        if (command == IDM_POPUP_OPEN_VIEW) {
            openView();
            return 1;
        }
    }
    return CalculationWindow::handleMessage(hwnd, msg, mp1, mp2);
}

void MandelbrotWindow::choosePalette(SmoothPalette palette)
{
    MandelbrotParams* record = confirmedRecord();
    if (!record) {
        DosBeep(60, 100);
        return;
    }
    record->palette = record->palette == palette ? SmoothPalette::Off : palette;
    recomputeInPlace();
}

void MandelbrotWindow::saveView()
{
    const MandelbrotParams* shown = shownRecord();
    if (!shown) {
        DosBeep(60, 100);
        return;
    }
    const std::string text = viewText(viewSettingsOf(*shown));
    exportNewFile("*.view", [&text](std::FILE* file) { return std::fputs(text.c_str(), file) >= 0; });
}

void MandelbrotWindow::openView()
{
    char name[CCHMAXPATH] = {};
    if (!askOpenFileName(name, "*.view"))
        return;
    const ViewReading reading = readViewFile(name, viewKeysOf("mandelbrot"));
    if (!reading.error.empty()) {
        showViewRefusal(reading.error);
        return;
    }
    const bool inPlace = plotHost().zoomInPlace == 1 && shownRecord();
    MandelbrotParams record = inPlace ? *shownRecord() : MandelbrotParams{};
    const std::string refusal = RecordSettings<MandelbrotParams>(mandelbrotFields()).apply(reading.settings, record);
    if (!refusal.empty()) {
        showViewRefusal(std::string(name) + ": " + refusal);
        return;
    }
    if (inPlace) {
        showRecord(record);
        return;
    }
    beginThread(runWindowThread, WINDOW_STACK, new MandelbrotParams(record));
}

void MandelbrotWindow::runWindowThread(void* record)
{
    runWindowThreadOf<MandelbrotWindow>(record);
}

// The job is looked up after the tracker, whose message loop may have seen
// the window close and free it.
int MandelbrotWindow::onDoubleClick(MPARAM pointerPos, MPARAM)
{
    BoxSelection box;
    if (!currentJob() || !trackBox(pointerPos, box))
        return 0;
    const MandelbrotJob* current = currentJob();
    if (!current)
        return 0;
    MandelbrotViewport shown = current->viewport;
    shown.width = box.pictureRect.xRight;
    shown.height = box.pictureRect.yTop;
    DeepViewport exact = current->exact;
    exact.width = shown.width;
    exact.height = shown.height;
    const WindowZoom zoom = zoomWindowView(
        exact, shown, PixelBox{box.selection.xLeft, box.selection.yBottom, box.selection.xRight, box.selection.yTop});
    const MandelbrotViewport& zoomed = zoom.viewport;
    const DeepViewport texts = zoom.exact ? *zoom.exact : DeepViewport{"", "", "", ""};
    auto* record = new MandelbrotParams{.xMin = zoomed.xMin,
                                        .xMax = zoomed.xMax,
                                        .yMin = zoomed.yMin,
                                        .yMax = zoomed.yMax,
                                        .iterations = current->viewport.iterations,
                                        .colorMode = static_cast<std::int32_t>(current->colorMode),
                                        .palette = current->palette,
                                        .xMinText = texts.xMin,
                                        .xMaxText = texts.xMax,
                                        .yMinText = texts.yMin,
                                        .yMaxText = texts.yMax};
    if (plotHost().zoomInPlace == 1 && shownRecord()) {
        zoomInPlace(*record);
        delete record;
        return 1;
    }
    beginThread(runWindowThread, WINDOW_STACK, record);
    return 1;
}

// The zoomed plane in this window, with its picture size and drawing kept.
void MandelbrotWindow::zoomInPlace(const MandelbrotParams& zoomed)
{
    MandelbrotParams record = *shownRecord();
    record.xMin = zoomed.xMin;
    record.xMax = zoomed.xMax;
    record.yMin = zoomed.yMin;
    record.yMax = zoomed.yMax;
    record.xMinText = zoomed.xMinText;
    record.xMaxText = zoomed.xMaxText;
    record.yMinText = zoomed.yMinText;
    record.yMaxText = zoomed.yMaxText;
    showRecord(record);
}

void MandelbrotWindow::runCalculation(void* argument)
{
    auto& job = *static_cast<MandelbrotJob*>(argument);
    CalculationThread thread(job);
    const bool smooth = job.palette != SmoothPalette::Off;
    const PictureColours colours =
        smooth || job.colorMode == ColourMode::Colour ? PictureColours::Most : PictureColours::Fewest;
    const std::optional<HPS> bitmap = thread.beginPicture(job.viewport.width, job.viewport.height, colours);
    if (!bitmap)
        return;
    if (job.drawWhileComputing == LiveDrawing::On && !smooth)
        goLive(job);
    const ScanResult result = smooth ? drawSmooth(job, thread, *bitmap) : scan(job, thread, *bitmap);
    thread.endLocked(result == ScanResult::Completed ? CalculationEnd::Completed : CalculationEnd::Stopped);
}
