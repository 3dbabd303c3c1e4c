#include "IconDiagram.h"

#include "calc/bifurcation/BifurcationKernel.h"

namespace {

// From the last stable fixed point through the cascade into full chaos.
constexpr long double kLambdaMin = 2.8L;
constexpr long double kLambdaMax = 4.0L;
constexpr std::int32_t kTransientIterations = 1000;

} // namespace

IconDiagram::IconDiagram(std::int32_t size)
    : size_(size), pels_(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0)
{
}

// Runs the kernel column by column, as the calculation thread does, and sets
// the pel of every plotted iterate that lands inside the picture. Twice as
// many plotted iterations as rows fill the chaotic bands as densely as the
// window's default diagram.
IconDiagram IconDiagram::compute(std::int32_t size)
{
    IconDiagram diagram(size);
    BifurcationInput input;
    input.lambdaMin = kLambdaMin;
    input.lambdaMax = kLambdaMax;
    input.lambdaStep = (kLambdaMax - kLambdaMin) / size;
    input.transientIterations = kTransientIterations;
    input.plotIterations = 2 * size;
    input.resolutionY = size;
    const BifurcationPlan plan = planBifurcation(input);
    forEachBifurcationColumn(plan, [&](std::int32_t column, long double lambda) {
        if (column >= size) {
            return ColumnResult::Completed;
        }
        return computeBifurcationColumn(
            plan, lambda,
            [&](std::int32_t row) {
                if (row >= 0 && row < size) {
                    diagram.set(column, row);
                }
            },
            [] { return false; });
    });
    return diagram;
}

void IconDiagram::set(std::int32_t x, std::int32_t y)
{
    pels_[index(x, y)] = 1;
}
