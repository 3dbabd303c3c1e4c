/*
 * Counts the orbit afresh from the input and writes the bins as a table, without needing the
 * picture's own histogram. The count has neither progress nor stop test, so the call blocks for
 * all N + 1 iterates.
 */
#include "calc/density/DensityData.h"

#include <vector>

#include "plot/CsvTable.h"

bool writeDensityData(const InvariantDensityInput& input, std::FILE* file)
{
    const InvariantDensityPlan plan = planInvariantDensity(input);
    std::vector<std::int32_t> counts(histogramLength(plan));
    countDensity(
        plan, counts, [] {}, [] { return false; });
    CsvTable table(file, {"from", "to", "count"});
    const long double from = plan.input.clipFrom;
    const long double width = plan.input.binWidth;
    // Stops at the first failed write and leaves out the extra counter at index width. Bounds come
    // from b, not a running sum: from 0 with width 1/400, bin 100 spans 0.25 to 0.2525.
    for (std::int32_t b = 0; b < plan.width && table.good(); ++b) {
        table.real(from + b * width).real(from + (b + 1) * width).integer(counts[static_cast<std::size_t>(b)]);
        table.endRow();
    }
    return table.good();
}
