/*
 * Computes each lambda column's in-picture iterates into a buffer, then turns the buffers into CSV
 * rows, so the arithmetic never touches the table.
 */
#include "calc/bifurcation/BifurcationData.h"

#include <algorithm>
#include <vector>

#include "calc/common/LambdaSweep.h"
#include "plot/CsvTable.h"
#include "plot/OrderedParallel.h"

// The columns' iterates on the worker pool, written in column order.
bool writeBifurcationData(const BifurcationInput& input, std::FILE* file)
{
    const BifurcationPlan plan = planBifurcation(input);
    const std::vector<long double> lambdas =
        lambdaColumns(input.lambdaMin, input.lambdaMax, input.lambdaStep, LambdaBound::AtOrBelowMax);
    CsvTable table(file, {"lambda", "x"});
    // The last argument bounds one column's bytes; the max keeps a negative iteration count from
    // wrapping to a huge size.
    computeInOrder<std::vector<long double>>(
        lambdas.size(), true,
        [&](std::size_t column, std::vector<long double>& values) {
            values.clear();
            auto plot = [&](std::int32_t row, long double x) {
                // The kernel also reports rows outside the picture: unclipped with height 200, x =
                // 1 gives row 200 and is dropped.
                if (row >= 0 && row < plan.height)
                    values.push_back(x);
            };
            // The stop test is constantly false, so the result is always Completed and can be
            // ignored.
            computeBifurcationColumn(plan, lambdas[column], plot, [] { return false; });
        },
        [&](std::size_t column, const std::vector<long double>& values) {
            for (long double x : values) {
                table.real(lambdas[column]).real(x);
                table.endRow();
            }
            return table.good();
        },
        static_cast<std::size_t>(std::max(input.plotIterations, 1)) * sizeof(long double));
    return table.good();
}
