// The shaded bifurcation diagram's numbers: how often the plotted orbit of
// each column visited each pel of the picture, and the grey level of a
// count. Plain data, no window system.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "calc/bifurcation/BifurcationKernel.h"

// How a diagram's pels are drawn; the values are the record's `shade`.
enum class BifurcationShade : std::int32_t {
    None = 0, // one bit a pel: visited or not
    Density = 1, // a grey level a pel from its visit count
};

// The visit counts of a W × H picture, column after column, row 0 (the
// bottom) first in each.
struct BifurcationVisits {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint32_t> counts;

    std::uint32_t at(std::int32_t x, std::int32_t y) const
    {
        return counts[static_cast<std::size_t>(x) * static_cast<std::size_t>(height) + static_cast<std::size_t>(y)];
    }
    // The largest count, 0 for a picture never visited.
    std::uint32_t most() const;
};

// Adds the visits of one column's plotted orbit to COLUMN (one count a row):
// every row computeBifurcationColumn reports that lies in the column, so
// exactly the pels the one-bit picture sets, each counted as often as the
// orbit came to it.
template <typename StopFn>
ColumnResult countColumnVisits(const BifurcationPlan& plan, long double lambda, std::span<std::uint32_t> column,
                               StopFn&& stopRequested)
{
    auto visit = [column](std::int32_t row) {
        if (static_cast<std::uint32_t>(row) < column.size())
            ++column[static_cast<std::uint32_t>(row)];
    };
    return computeBifurcationColumn(plan, lambda, visit, stopRequested);
}

// The visit counts of the whole picture on the calling thread; columns
// beyond the picture's width (the sum of steps may give one more) are not
// in it.
BifurcationVisits countBifurcationVisits(const BifurcationPlan& plan);

// The lightest grey of a visited pel, so that one visit stays visible.
inline constexpr std::uint8_t kLightestVisitedGrey = 200;

// The grey level (0 black … 255 white) of a pel visited VISITS times when
// the most visited pel has MOST visits: white when never visited,
// otherwise darker with the logarithm of the count, from
// kLightestVisitedGrey for one visit to black for MOST (and above).
std::uint8_t densityGrey(std::uint32_t visits, std::uint32_t most);
