// The arithmetic of the bifurcation diagram: the picture's size and vertical
// scale, and the iteration of one lambda column, which reports the row of
// every plotted iterate to the caller. No drawing and no window system; the
// calculation thread supplies the sink that sets the pels and the test of
// its stop flag.
#pragma once

#include "calc/common/LambdaSweep.h"
#include "calc/common/LogisticMap.h"
#include "calc/common/PixelConversion.h"

#include <cstdint>

// The diagram's default parameters, shared by its parameter record and the
// kernel's input.
namespace bifurcation_defaults {
inline constexpr long double lambdaMin = 1.0L;
inline constexpr long double lambdaMax = 4.0L;
inline constexpr std::int32_t resolutionX = 200;
inline constexpr std::int32_t resolutionY = 200;
inline constexpr std::int32_t transientIterations = 200;
inline constexpr std::int32_t plotIterations = 200;
inline constexpr long double clipFrom = 0.0L;
inline constexpr long double clipTo = 1.0L;
} // namespace bifurcation_defaults

// The confirmed parameters the diagram is computed from (as in the job).
struct BifurcationInput {
    long double lambdaMin = bifurcation_defaults::lambdaMin;
    long double lambdaMax = bifurcation_defaults::lambdaMax;
    long double lambdaStep = (lambdaMax - lambdaMin) / bifurcation_defaults::resolutionX;
    long double clipFrom = bifurcation_defaults::clipFrom;
    long double clipTo = bifurcation_defaults::clipTo;
    std::int32_t transientIterations = bifurcation_defaults::transientIterations;
    std::int32_t plotIterations = bifurcation_defaults::plotIterations;
    std::int32_t resolutionY = bifurcation_defaults::resolutionY;
};

// Unclipped: rows are x × H. Clipped: only clipFrom ≤ x ≤ clipTo is plotted,
// at rows (x − clipFrom) × H / (clipTo − clipFrom).
enum class ClipVariant { Unclipped, Clipped };

// The input together with the values derived from it once per picture.
struct BifurcationPlan {
    BifurcationInput input;
    std::int32_t width = 0;
    std::int32_t height = 0;
    ClipVariant variant = ClipVariant::Unclipped;
    long double yScale = 0.0L;
};

// Picture size W × H, the variant (unclipped iff clipFrom is 0.0 and clipTo
// is 1.0 exactly) and its vertical scale.
BifurcationPlan planBifurcation(const BifurcationInput& input);

namespace bifurcation_detail {

// The discarded iterations: a step, then the stop test, each time.
template <typename StopFn>
ColumnResult runTransient(const BifurcationPlan& plan, long double lambda, long double& x,
                          StopFn& stopRequested)
{
    for (std::int32_t i = 0; i < plan.input.transientIterations; ++i) {
        x = logisticStep(lambda, x);
        if (stopRequested()) {
            return ColumnResult::Stopped;
        }
    }
    return ColumnResult::Completed;
}

// The plotted iterations of the unclipped variant: report the row of x,
// step, test the stop flag.
template <typename RowSink, typename StopFn>
ColumnResult plotUnclipped(const BifurcationPlan& plan, long double lambda, long double x,
                           RowSink& plot, StopFn& stopRequested)
{
    const long double yScale = plan.yScale;
    for (std::int32_t i = 0; i < plan.input.plotIterations; ++i) {
        plot(toPixel(x * yScale));
        x = logisticStep(lambda, x);
        if (stopRequested()) {
            return ColumnResult::Stopped;
        }
    }
    return ColumnResult::Completed;
}

// The plotted iterations of the clipped variant: as unclipped, but only x
// within clipFrom … clipTo is reported, measured from clipFrom.
template <typename RowSink, typename StopFn>
ColumnResult plotClipped(const BifurcationPlan& plan, long double lambda, long double x,
                         RowSink& plot, StopFn& stopRequested)
{
    const long double yScale = plan.yScale;
    const long double clipFrom = plan.input.clipFrom;
    const long double clipTo = plan.input.clipTo;
    for (std::int32_t i = 0; i < plan.input.plotIterations; ++i) {
        if (clipFrom <= x && x <= clipTo) {
            plot(toPixel((x - clipFrom) * yScale));
        }
        x = logisticStep(lambda, x);
        if (stopRequested()) {
            return ColumnResult::Stopped;
        }
    }
    return ColumnResult::Completed;
}

} // namespace bifurcation_detail

// Iterates the map for one lambda from x = 0.5: transientIterations
// discarded steps, then plotIterations plotted ones, calling plot(row) for
// each plotted iterate (rows outside 0 … H − 1 included; the caller's
// drawing skips them) and stopRequested() after every step of both loops.
template <typename RowSink, typename StopFn>
ColumnResult computeBifurcationColumn(const BifurcationPlan& plan, long double lambda,
                                      RowSink&& plot, StopFn&& stopRequested)
{
    long double x = 0.5L;
    if (bifurcation_detail::runTransient(plan, lambda, x, stopRequested) == ColumnResult::Stopped) {
        return ColumnResult::Stopped;
    }
    if (plan.variant == ClipVariant::Unclipped) {
        return bifurcation_detail::plotUnclipped(plan, lambda, x, plot, stopRequested);
    }
    return bifurcation_detail::plotClipped(plan, lambda, x, plot, stopRequested);
}

// Calls column(c, lambda) for every column of the diagram: lambda from
// lambdaMin by repeated addition of lambdaStep while lambda ≤ lambdaMax
// (W or W + 1 columns, depending on the rounding of the sum).
template <typename ColumnFn>
ColumnResult forEachBifurcationColumn(const BifurcationPlan& plan, ColumnFn&& column)
{
    return forEachLambda(plan.input.lambdaMin, plan.input.lambdaMax, plan.input.lambdaStep,
                         LambdaBound::AtOrBelowMax, column);
}
