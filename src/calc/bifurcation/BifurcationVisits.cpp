/*
 * Counts a whole picture's orbit visits into one column-after-column array, then turns single
 * counts into greys. The grey scale is relative to the largest count, so most() has to be taken
 * after counting ends.
 */
#include "calc/bifurcation/BifurcationVisits.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

std::uint32_t BifurcationVisits::most() const
{
    return counts.empty() ? 0 : *std::max_element(counts.begin(), counts.end());
}

BifurcationVisits countBifurcationVisits(const BifurcationPlan& plan)
{
    BifurcationVisits visits{plan.width, plan.height, {}};
    const auto height = static_cast<std::size_t>(plan.height);
    visits.counts.assign(static_cast<std::size_t>(plan.width) * height, 0);
    forEachBifurcationColumn(plan, [&](std::int32_t column, long double lambda) {
        // A column past the width would get a span beyond the end of counts.
        if (column >= plan.width)
            return ColumnResult::Completed;
        const std::span<std::uint32_t> rows(visits.counts.data() + static_cast<std::size_t>(column) * height, height);
        return countColumnVisits(plan, lambda, rows, [] { return false; });
    });
    return visits;
}

std::uint8_t densityGrey(std::uint32_t visits, std::uint32_t most)
{
    if (visits == 0)
        return 255;
    // This also catches most = 1, where a single visit is black.
    if (visits >= most)
        return 0;
    // Here most is at least 2, so the divisor is above zero. With most = 100, 10 visits give share
    // 0.5 and grey 100.
    const double share = std::log(static_cast<double>(visits)) / std::log(static_cast<double>(most));
    return static_cast<std::uint8_t>(std::lround(kLightestVisitedGrey * (1.0 - share)));
}
