// The counts of a picture spread over the processes of a UnitShare: every
// pixel is counted, rows in chunks, and the gathering process puts each
// count into the scan's count map as counted ahead, where the scan takes it
// instead of iterating; the picture is then the one of the scan alone.
#pragma once

#include "calc/mandelbrot/BoundaryScan.h"
#include "calc/mandelbrot/EscapeCountLanes.h"
#include "plot/OrderedParallel.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <tuple>
#include <type_traits>
#include <vector>

// One row of counts.
struct CountRow {
    std::vector<IterationCount> counts;

    auto unitFields() { return std::tie(counts); }
};

// The counts of row y, two orbits in lockstep for the written counts.
template <typename CountFn, typename StopFn>
void countRow(const CountFn& count, std::int32_t width, std::int32_t y, CountRow& row, StopFn& stopRequested)
{
    row.counts.assign(static_cast<std::size_t>(width), 0);
    if constexpr (std::is_same_v<std::remove_cvref_t<CountFn>, PixelEscapeCount>) {
        std::int32_t x = 0;
        escapeCountsInLockstep(
            count,
            [&](PixelCursor& pixel) {
                if (x == width)
                    return false;
                pixel = PixelCursor{x, y, static_cast<std::size_t>(x)};
                ++x;
                return true;
            },
            [&](const PixelCursor& pixel, IterationCount n) { row.counts[pixel.cell] = n; },
            [&] { return !stopRequested(); });
    } else {
        for (std::int32_t x = 0; x < width && !stopRequested(); ++x)
            row.counts[static_cast<std::size_t>(x)] = count(x, y);
    }
}

// Counts every row of a prepared scan's picture across the processes; the
// gathering process's count map then holds every count as counted ahead.
// False when the stop ended it.
template <typename CountFn, typename StopFn>
bool countEveryPixel(BoundaryScan& scan, const CountFn& count, StopFn&& stopRequested)
{
    const MandelbrotViewport& viewport = scan.viewport();
    const std::span<IterationCount> cells = scan.countMap();
    const auto width = static_cast<std::size_t>(viewport.width);
    return computeInOrder<CountRow>(
        static_cast<std::size_t>(viewport.height), true,
        [&](std::size_t y, CountRow& row) {
            countRow(count, viewport.width, static_cast<std::int32_t>(y), row, stopRequested);
        },
        [&](std::size_t y, const CountRow& row) {
            if (stopRequested() || row.counts.size() != width)
                return false;
            for (std::size_t x = 0; x < width; ++x)
                cells[y * width + x] = kCountedAhead + row.counts[x];
            return true;
        },
        width * sizeof(IterationCount));
}
