/*
 * Computes the exponent of each swept lambda afresh and writes the pairs as a table, without
 * reading the picture.
 */
#include "calc/liapunov/LiapunovData.h"

#include <vector>

#include "calc/common/LambdaSweep.h"
#include "plot/CsvTable.h"
#include "plot/OrderedParallel.h"

// The columns' estimates on the worker pool, written in column order.
bool writeLiapunovData(const LiapunovInput& input, std::FILE* file)
{
    const LiapunovPlan plan = planLiapunov(input);
    // The same limits, step and BelowMax bound that forEachLiapunovColumn passes, so lambdaMax
    // itself gets no row.
    const std::vector<long double> lambdas =
        lambdaColumns(input.lambdaMin, input.lambdaMax, input.lambdaStep, LambdaBound::BelowMax);
    CsvTable table(file, {"lambda", "exponent"});
    computeInOrder<long double>(
        lambdas.size(), true,
        [&](std::size_t column, long double& exponent) {
            // The stop test is constantly false, so no column comes back Stopped with a
            // placeholder exponent of 0.
            exponent = computeLiapunovColumn(plan, lambdas[column], [] { return false; }).exponent;
        },
        [&](std::size_t column, const long double& exponent) {
            table.real(lambdas[column]).real(exponent);
            table.endRow();
            return table.good();
        });
    return table.good();
}
