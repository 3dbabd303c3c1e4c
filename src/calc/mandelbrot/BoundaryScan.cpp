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
    prepared_ = false;
    if (checkViewport(viewport_) != ViewportCheck::Valid) {
        return ScanStart::InvalidViewport;
    }
    if (countMap.data() == nullptr || countMap.size() != countMapCells(viewport_)) {
        return ScanStart::WrongCountMapSize;
    }
    cells_ = countMap;
    std::fill(cells_.begin(), cells_.end(), kNotComputed);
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

bool BoundaryScan::recordsRunStart(std::int32_t direction, std::int32_t previousDirection)
{
    return ((-direction) & 3) + previousDirection <= 1;
}

std::optional<PixelCursor> BoundaryScan::neighbour(const PixelCursor& from, std::int32_t direction) const
{
    const auto width = static_cast<std::size_t>(viewport_.width);
    switch (direction) {
    case scan_direction::Down:
        if (from.y > 0) {
            return PixelCursor{from.x, from.y - 1, from.cell - width};
        }
        break;
    case scan_direction::Right:
        if (from.x < viewport_.width - 1) {
            return PixelCursor{from.x + 1, from.y, from.cell + 1};
        }
        break;
    case scan_direction::Up:
        if (from.y < viewport_.height - 1) {
            return PixelCursor{from.x, from.y + 1, from.cell + width};
        }
        break;
    case scan_direction::Left:
        if (from.x > 0) {
            return PixelCursor{from.x - 1, from.y, from.cell - 1};
        }
        break;
    default:
        break;
    }
    return std::nullopt;
}

BoundaryScan::Move BoundaryScan::advance()
{
    if (position_.x < viewport_.width - 1) {
        ++position_.x;
        ++position_.cell;
        return Move::NextColumn;
    }
    if (position_.y == viewport_.height - 1) {
        return Move::PastEnd;
    }
    position_.x = 0;
    ++position_.y;
    ++position_.cell;
    return Move::NextRow;
}

std::optional<std::int32_t> BoundaryScan::progressFor(std::int32_t row)
{
    if (row < kProgressStartRow) {
        return std::nullopt;
    }
    const std::int32_t percent =
        toPixel(static_cast<long double>(row) * 100.0L / static_cast<long double>(viewport_.height));
    if (percent == lastPercent_) {
        return std::nullopt;
    }
    lastPercent_ = percent;
    return percent;
}

void BoundaryScan::recordRunStart()
{
    if (!recordsRunStart(tracer_.direction, tracer_.previousDirection)) {
        return;
    }
    // Without memory for another entry the run is left unfilled; its cells
    // are then computed one by one as the scan reaches them.
    try {
        runStarts_.push_back(tracer_.previousCursor);
    } catch (const std::bad_alloc&) {
    }
}

std::optional<std::int32_t> BoundaryScan::runLength(const PixelCursor& e) const
{
    std::int32_t x = e.x + 1;
    std::size_t cell = e.cell + 1;
    while (x < viewport_.width && !isComputedValue(load(cell))) {
        ++x;
        ++cell;
    }
    if (x == viewport_.width || load(cell) != tracer_.value) {
        return std::nullopt;
    }
    return x - (e.x + 1);
}

void BoundaryScan::forgetCountsAhead()
{
    for (IterationCount& cell : cells_) {
        if (!isComputedValue(cell)) {
            cell = kNotComputed;
        }
    }
}

IterationCount BoundaryScan::fillValue() const
{
    const auto limit = static_cast<IterationCount>(viewport_.iterations);
    return tracer_.value < limit ? tracer_.value : limit + 1;
}
