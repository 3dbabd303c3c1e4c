/*
 * Replays each orbit from its start value with logisticStep and writes one CSV row per value
 * reached.
 */
#include "calc/construction/ConstructionData.h"

#include "calc/common/LogisticMap.h"
#include "plot/CsvTable.h"

bool writeConstructionData(long double lambda, const std::vector<StartValue>& orbits, std::FILE* file)
{
    CsvTable table(file, {"start", "step", "x"});
    for (const StartValue& orbit : orbits) {
        long double x = orbit.start;
        // An orbit of 3 steps gives 4 rows, step 0 being the start value.
        for (std::int32_t step = 0; step <= orbit.steps && table.good(); ++step) {
            table.real(orbit.start).integer(step).real(x);
            table.endRow();
            x = logisticStep(lambda, x);
        }
    }
    return table.good();
}
