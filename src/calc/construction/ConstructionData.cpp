#include "calc/construction/ConstructionData.h"

#include "calc/common/LogisticMap.h"
#include "plot/CsvTable.h"

bool writeConstructionData(long double lambda, const std::vector<long double>& starts, std::int32_t steps,
                           std::FILE* file)
{
    CsvTable table(file, {"start", "step", "x"});
    for (long double start : starts) {
        long double x = start;
        for (std::int32_t step = 0; step <= steps && table.good(); ++step) {
            table.real(start).integer(step).real(x);
            table.endRow();
            x = logisticStep(lambda, x);
        }
    }
    return table.good();
}
