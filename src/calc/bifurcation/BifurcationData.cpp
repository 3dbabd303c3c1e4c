#include "calc/bifurcation/BifurcationData.h"

#include "plot/CsvTable.h"

bool writeBifurcationData(const BifurcationInput& input, std::FILE* file)
{
    const BifurcationPlan plan = planBifurcation(input);
    CsvTable table(file, {"lambda", "x"});
    forEachBifurcationColumn(plan, [&](std::int32_t, long double lambda) {
        auto plot = [&](std::int32_t row, long double x) {
            if (row >= 0 && row < plan.height) {
                table.real(lambda).real(x);
                table.endRow();
            }
        };
        computeBifurcationColumn(plan, lambda, plot, [] { return false; });
        return table.good() ? ColumnResult::Completed : ColumnResult::Stopped;
    });
    return table.good();
}
