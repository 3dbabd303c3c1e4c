#include "calc/mandelbrot/MandelbrotData.h"

#include <new>
#include <optional>
#include <vector>

#include "calc/mandelbrot/BoundaryScan.h"
#include "calc/mandelbrot/ViewPixelCount.h"
#include "plot/CsvTable.h"

namespace {

// The scan's drawing is not needed, only the counts it leaves.
struct NoDrawing {
    void setColour(std::int32_t) {}
    void setPel(std::int32_t, std::int32_t) {}
    void horizontalLine(std::int32_t, std::int32_t, std::int32_t) {}
};

} // namespace

namespace {

// The scan over `viewport` with the counts countsOf(prepared scan) gives,
// then its count map as the table.
template <typename CountsOf>
bool writeScannedData(const MandelbrotViewport& viewport, ColourMode mode, const CountsOf& countsOf, std::FILE* file)
{
    std::vector<IterationCount> countMap;
    try {
        countMap.resize(BoundaryScan::countMapCells(viewport));
    } catch (const std::bad_alloc&) {
        return false;
    }
    BoundaryScan scan(viewport, mode);
    if (scan.prepare(countMap) != ScanStart::Ready)
        return false;
    NoDrawing sink;
    scan.scanPictureWith(
        countsOf(scan), sink, [] { return false; }, [](std::int32_t) {});
    CsvTable table(file, {"x", "y", "count"});
    const auto width = static_cast<std::size_t>(viewport.width);
    for (std::size_t cell = 0; cell < countMap.size() && table.good(); ++cell) {
        if (countMap[cell] >= kNotComputed)
            continue;
        table.integer(static_cast<std::int64_t>(cell % width))
            .integer(static_cast<std::int64_t>(cell / width))
            .integer(countMap[cell]);
        table.endRow();
    }
    return table.good();
}

} // namespace

bool writeMandelbrotData(const MandelbrotViewport& viewport, ColourMode mode, std::FILE* file)
{
    return writeScannedData(
        viewport, mode, [](const BoundaryScan& scan) { return scan.escapeCounts(); }, file);
}

bool writeMandelbrotData(const DeepViewport& view, const MandelbrotViewport& viewport, ColourMode mode, std::FILE* file)
{
    if (!needsDeepCounting(view))
        return writeMandelbrotData(viewport, mode, file);
    std::optional<ViewPixelCount> counts;
    try {
        counts = ViewPixelCount::of(view);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!counts)
        return false;
    // The scan walks a unit range of the same size: only the counts depend
    // on the range, and a deep view's long double ends may coincide.
    MandelbrotViewport unit = viewport;
    unit.xMin = unit.yMin = 0.0L;
    unit.xMax = unit.yMax = 1.0L;
    return writeScannedData(
        unit, mode, [&counts](const BoundaryScan&) -> const ViewPixelCount& { return *counts; }, file);
}
