#include "calc/liapunov/LiapunovData.h"

#include "plot/CsvTable.h"

bool writeLiapunovData(const LiapunovInput& input, std::FILE* file)
{
    const LiapunovPlan plan = planLiapunov(input);
    CsvTable table(file, {"lambda", "exponent"});
    forEachLiapunovColumn(plan, [&](std::int32_t, long double lambda) {
        const LiapunovColumn column = computeLiapunovColumn(plan, lambda, [] { return false; });
        table.real(lambda).real(column.exponent);
        table.endRow();
        return table.good() ? ColumnResult::Completed : ColumnResult::Stopped;
    });
    return table.good();
}
