/*
 * Works out the plan, the whole orbit series and its mean once, then turns each lag into one table
 * row from that shared read-only data.
 */
#include "calc/autocorrelation/AutocorrelationData.h"

#include <algorithm>
#include <vector>

#include "plot/CsvTable.h"
#include "plot/OrderedParallel.h"

// The lags on the worker pool, written in lag order.
bool writeAutocorrelationData(const AutocorrelationInput& input, std::FILE* file)
{
    const AutocorrelationPlan plan = planAutocorrelation(input);
    CsvTable table(file, {"lag", "correlation"});
    if (plan.drawing == AutocorrelationDrawing::Skipped)
        return table.good();
    std::vector<long double> series(seriesLength(plan));
    // The stop test is constantly false, so the series is complete before any lag reads it.
    computeSeries(plan, series, [] { return false; });
    const long double mean = orbitMean(plan);
    // A negative width must be clamped before the cast, or it would become a huge unsigned lag
    // count.
    computeInOrder<long double>(
        static_cast<std::size_t>(std::max(plan.width, 0)), true,
        [&](std::size_t lag, long double& c) {
            c = autocovariance(plan, series, mean, static_cast<std::int32_t>(lag));
        },
        [&](std::size_t lag, const long double& c) {
            table.integer(static_cast<std::int64_t>(lag)).real(c);
            table.endRow();
            return table.good();
        });
    return table.good();
}
