/*
 * Prepares a boundary scan and holds the steps of it that need neither the counting function nor
 * the sink type. prepare must return Ready before the scan runs; it resets the position, progress
 * and colours that the scan then advances over the caller's count map.
 */
#include "calc/mandelbrot/BoundaryScan.h"

#include "calc/common/PixelConversion.h"

#include <algorithm>
#include <new>

BoundaryScan::BoundaryScan(const MandelbrotViewport& viewport, ColourMode mode)
    : viewport_(viewport), mode_(mode), colours_(mode, viewport.iterations)
{
}

std::size_t BoundaryScan::countMapCells(const MandelbrotViewport& viewport)
{
    if (viewport.width <= 0 || viewport.height <= 0) {
        return 0;
    }
    return static_cast<std::size_t>(viewport.width) * static_cast<std::size_t>(viewport.height);
}

ScanStart BoundaryScan::prepare(std::span<IterationCount> countMap)
{
    // Cleared first, so a refused call leaves the scan unable to run even after an earlier Ready.
    prepared_ = false;
    if (checkViewport(viewport_) != ViewportCheck::Valid) {
        return ScanStart::InvalidViewport;
    }
    if (countMap.data() == nullptr || countMap.size() != countMapCells(viewport_)) {
        return ScanStart::WrongCountMapSize;
    }
    cells_ = countMap;
    std::fill(cells_.begin(), cells_.end(), kNotComputed);
    // n pixels span n − 1 steps: 5 columns from −2 to 2 lie 1 apart.
    dx_ = (viewport_.xMax - viewport_.xMin) / static_cast<long double>(viewport_.width - 1);
    dy_ = (viewport_.yMax - viewport_.yMin) / static_cast<long double>(viewport_.height - 1);
    position_ = PixelCursor{};
    lastPercent_ = -1;
    colours_ = MandelbrotColours(mode_, viewport_.iterations);
    prepared_ = true;
    return ScanStart::Ready;
}

PixelEscapeCount BoundaryScan::escapeCounts() const
{
    return PixelEscapeCount{viewport_.xMin, viewport_.yMin, dx_, dy_, viewport_.iterations};
}

std::optional<std::int32_t> BoundaryScan::progressFor(std::int32_t row)
{
    if (row < kProgressStartRow) {
        return std::nullopt;
    }
    // With 400 rows, row 20 gives 5; later rows that convert to 5 again report nothing.
    const std::int32_t percent =
        toPixel(static_cast<long double>(row) * 100.0L / static_cast<long double>(viewport_.height));
    if (percent == lastPercent_) {
        return std::nullopt;
    }
    lastPercent_ = percent;
    return percent;
}

void BoundaryScan::recordRunStart(PixelCursor start)
{
    // Without memory for another entry the run is left unfilled; its cells
    // are then computed one by one as the scan reaches them.
    try {
        runStarts_.push_back(start);
    } catch (const std::bad_alloc&) {
    }
}

void BoundaryScan::forgetCountsAhead()
{
    // Cells waiting as kCountedAhead + count go back to kNotComputed, while counts and fill values
    // lie lower and stay. These accesses are not atomic, so no thread may still be counting ahead.
    for (IterationCount& cell : cells_) {
        if (!isComputedValue(cell)) {
            cell = kNotComputed;
        }
    }
}

IterationCount BoundaryScan::fillValue(IterationCount value) const
{
    // With a limit of 100, a region of count 99 is filled with 99 and one of count 100 with 101,
    // so filled cells of the set differ from iterated ones.
    const auto limit = static_cast<IterationCount>(viewport_.iterations);
    return value < limit ? value : limit + 1;
}
