#include "calc/autocorrelation/AutocorrelationData.h"

#include <vector>

#include "plot/CsvTable.h"

bool writeAutocorrelationData(const AutocorrelationInput& input, std::FILE* file)
{
    const AutocorrelationPlan plan = planAutocorrelation(input);
    CsvTable table(file, {"lag", "correlation"});
    if (plan.drawing == AutocorrelationDrawing::Skipped)
        return table.good();
    std::vector<long double> series(seriesLength(plan));
    computeSeries(plan, series, [] { return false; });
    const long double mean = orbitMean(plan);
    for (std::int32_t d = 0; d < plan.width && table.good(); ++d) {
        table.integer(d).real(autocovariance(plan, series, mean, d));
        table.endRow();
    }
    return table.good();
}
