#include "calc/mandelbrot/MandelbrotData.h"

#include <new>
#include <vector>

#include "calc/mandelbrot/BoundaryScan.h"
#include "plot/CsvTable.h"

namespace {

// The scan's drawing is not needed, only the counts it leaves.
struct NoDrawing {
    void setColour(std::int32_t) {}
    void setPel(std::int32_t, std::int32_t) {}
    void horizontalLine(std::int32_t, std::int32_t, std::int32_t) {}
};

} // namespace

bool writeMandelbrotData(const MandelbrotViewport& viewport, ColourMode mode, std::FILE* file)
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
    scan.scanPicture(
        sink, [] { return false; }, [](std::int32_t) {});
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
