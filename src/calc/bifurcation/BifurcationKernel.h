// The arithmetic of the bifurcation diagram: the picture's size and vertical
// scale, and the iteration of one lambda column, which reports the row of
// every plotted iterate to the caller. No drawing and no window system; the
// calculation thread supplies the sink that sets the pels and the test of
// its stop flag.
#pragma once

#include "calc/common/LambdaSweep.h"
#include "calc/common/LogisticMap.h"
#include "calc/common/PixelConversion.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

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

// Reports one plotted iterate: its row, and its value too to a sink that
// takes both.
template <typename RowSink>
inline void report(RowSink& plot, std::int32_t row, long double x)
{
    if constexpr (std::is_invocable_v<RowSink&, std::int32_t, long double>) {
        plot(row, x);
    } else {
        plot(row);
    }
}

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
        report(plot, toPixel(x * yScale), x);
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
            report(plot, toPixel((x - clipFrom) * yScale), x);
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
// each plotted iterate, or plot(row, x) when the sink takes the iterate too
// (rows outside 0 … H − 1 included; the caller's drawing skips them) and stopRequested() after every step of both
// loops.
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

// Columns computed together by computeBifurcationGroup. The x87 unit has
// eight registers: four orbits with their lambdas fill them in the
// transient. While plotting, the unclipped variant keeps the four orbits
// and two lambdas in registers and reads the other two from memory; the
// clipped variant, which also needs its bounds, plots two lanes at a time.
inline constexpr std::size_t kBifurcationLanes = 4;

// Plotted steps the unclipped lanes compute at once before their rows are
// handed to the sink: the arithmetic then runs without the sink's work in
// its loop, one x87 operation per cycle.
inline constexpr std::int32_t kPlotBlockSteps = 256;

// The 64-bit truncations of x × scale of a block, step after step, the
// four lanes of each step side by side.
using BifurcationRowBlock = std::array<std::int64_t, kPlotBlockSteps * kBifurcationLanes>;

// `steps` (1 … kPlotBlockSteps) plotted steps of the four unclipped orbits
// x with their lambdas: for each step, every lane's x × scale is truncated
// into rows as toPixel truncates it, then x becomes (lambda × x) × (1 − x).
// Bit for bit the arithmetic of plotUnclipped, given that scale holds the
// plan's yScale exactly (it is the picture's height).
void plotUnclippedBlock(std::array<long double, kBifurcationLanes>& x,
                        const std::array<long double, kBifurcationLanes>& lambda, double scale, std::int32_t steps,
                        BifurcationRowBlock& rows);

// How each column of a group ended.
using BifurcationGroupResult = std::array<ColumnResult, kBifurcationLanes>;

namespace bifurcation_detail {

// The transient of four independent orbits in one loop: the same steps as
// runTransient for each, so the same values, with one stop test per step
// of all four.
template <typename StopFn>
ColumnResult runTransientLanes(const BifurcationPlan& plan, const std::array<long double, kBifurcationLanes>& lambda,
                               std::array<long double, kBifurcationLanes>& x, StopFn& stopRequested)
{
    const long double l0 = lambda[0], l1 = lambda[1], l2 = lambda[2], l3 = lambda[3];
    long double x0 = x[0], x1 = x[1], x2 = x[2], x3 = x[3];
    ColumnResult result = ColumnResult::Completed;
    for (std::int32_t i = 0; i < plan.input.transientIterations; ++i) {
        x0 = logisticStep(l0, x0);
        x1 = logisticStep(l1, x1);
        x2 = logisticStep(l2, x2);
        x3 = logisticStep(l3, x3);
        if (stopRequested()) {
            result = ColumnResult::Stopped;
            break;
        }
    }
    x = {x0, x1, x2, x3};
    return result;
}

// The row of x, or nothing when the clipped variant skips it.
template <ClipVariant variant, typename RowSink>
inline void plotRow(const BifurcationPlan& plan, long double yScale, long double x, RowSink& plot)
{
    if constexpr (variant == ClipVariant::Unclipped) {
        plot(toPixel(x * yScale));
    } else {
        const long double clipFrom = plan.input.clipFrom;
        if (clipFrom <= x && x <= plan.input.clipTo) {
            plot(toPixel((x - clipFrom) * yScale));
        }
    }
}

// The plotted iterations of two orbits in one loop, each reported to its
// own sink in its own order, one stop test per step of both.
template <ClipVariant variant, typename SinkA, typename SinkB, typename StopFn>
ColumnResult plotPair(const BifurcationPlan& plan, long double lambdaA, long double xA, SinkA& plotA,
                      long double lambdaB, long double xB, SinkB& plotB, StopFn& stopRequested)
{
    const long double yScale = plan.yScale;
    for (std::int32_t i = 0; i < plan.input.plotIterations; ++i) {
        plotRow<variant>(plan, yScale, xA, plotA);
        plotRow<variant>(plan, yScale, xB, plotB);
        xA = logisticStep(lambdaA, xA);
        xB = logisticStep(lambdaB, xB);
        if (stopRequested()) {
            return ColumnResult::Stopped;
        }
    }
    return ColumnResult::Completed;
}

// The lambdas of a group's lanes: those of its `count` (1 … 4) columns,
// the last repeated in the spare lanes.
inline std::array<long double, kBifurcationLanes> groupLambdas(std::span<const long double> lambdas, std::size_t count)
{
    std::array<long double, kBifurcationLanes> lambda;
    for (std::size_t i = 0; i < kBifurcationLanes; ++i)
        lambda[i] = lambdas[std::min(i, count - 1)];
    return lambda;
}

// The row toPixel gives for a 64-bit truncation: its low 32 bits.
inline std::int32_t pixelOfTruncation(std::int64_t wide)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(wide));
}

// Hands the rows of `steps` steps of a block to the sink, the lanes below
// Lanes of each step in lane order, with the stop test after each step.
template <std::size_t Lanes, typename RowSink, typename StopFn>
ColumnResult replayRows(const BifurcationRowBlock& rows, std::int32_t steps, RowSink& plot, StopFn& stopRequested)
{
    for (std::int32_t s = 0; s < steps; ++s) {
        const std::int64_t* step = rows.data() + static_cast<std::size_t>(s) * kBifurcationLanes;
        for (std::size_t lane = 0; lane < Lanes; ++lane)
            plot(lane, pixelOfTruncation(step[lane]));
        if (stopRequested())
            return ColumnResult::Stopped;
    }
    return ColumnResult::Completed;
}

// As replayRows for a run-time number of lanes (1 … kBifurcationLanes).
template <typename RowSink, typename StopFn>
ColumnResult replayRows(std::size_t count, const BifurcationRowBlock& rows, std::int32_t steps, RowSink& plot,
                        StopFn& stopRequested)
{
    switch (count) {
    case 1:
        return replayRows<1>(rows, steps, plot, stopRequested);
    case 2:
        return replayRows<2>(rows, steps, plot, stopRequested);
    case 3:
        return replayRows<3>(rows, steps, plot, stopRequested);
    default:
        return replayRows<kBifurcationLanes>(rows, steps, plot, stopRequested);
    }
}

// The plotted iterations of all four unclipped lanes together, in blocks:
// the sink and the stop test see what the one-lane loops show them (each
// lane's rows in order, a stop test after every step of all lanes), the
// lanes at and above `count` unreported. A stop ends every lane.
template <typename RowSink, typename StopFn>
BifurcationGroupResult plotUnclippedInBlocks(const BifurcationPlan& plan,
                                             const std::array<long double, kBifurcationLanes>& lambda,
                                             std::array<long double, kBifurcationLanes> x, std::size_t count,
                                             RowSink& plot, StopFn& stopRequested)
{
    const double scale = static_cast<double>(plan.yScale);
    BifurcationGroupResult results;
    results.fill(ColumnResult::Stopped);
    BifurcationRowBlock rows;
    for (std::int32_t done = 0; done < plan.input.plotIterations;) {
        const std::int32_t steps = std::min(kPlotBlockSteps, plan.input.plotIterations - done);
        plotUnclippedBlock(x, lambda, scale, steps, rows);
        if (replayRows(count, rows, steps, plot, stopRequested) == ColumnResult::Stopped)
            return results;
        done += steps;
    }
    std::fill(results.begin(), results.begin() + static_cast<std::ptrdiff_t>(count), ColumnResult::Completed);
    return results;
}

// The plotted iterations of the lanes below `count`, two at a time in lane
// order; a stop leaves the later lanes stopped without rows.
template <ClipVariant variant, typename RowSink, typename StopFn>
BifurcationGroupResult plotLanes(const BifurcationPlan& plan, const std::array<long double, kBifurcationLanes>& lambda,
                                 const std::array<long double, kBifurcationLanes>& x, std::size_t count,
                                 RowSink& plot, StopFn& stopRequested)
{
    BifurcationGroupResult results;
    results.fill(ColumnResult::Stopped);
    for (std::size_t a = 0; a < count; a += 2) {
        auto plotA = [&plot, a](std::int32_t row) { plot(a, row); };
        ColumnResult result;
        if (a + 1 < count) {
            auto plotB = [&plot, a](std::int32_t row) { plot(a + 1, row); };
            result = plotPair<variant>(plan, lambda[a], x[a], plotA, lambda[a + 1], x[a + 1], plotB, stopRequested);
            results[a + 1] = result;
        } else if constexpr (variant == ClipVariant::Unclipped) {
            result = plotUnclipped(plan, lambda[a], x[a], plotA, stopRequested);
        } else {
            result = plotClipped(plan, lambda[a], x[a], plotA, stopRequested);
        }
        results[a] = result;
        if (result == ColumnResult::Stopped) {
            break;
        }
    }
    return results;
}

} // namespace bifurcation_detail

// Up to kBifurcationLanes columns at once, each giving exactly the rows of
// computeBifurcationColumn for its lambda: plot(lane, row) receives lane
// i's rows in their order. The transient runs all lanes together (a group
// of fewer columns repeats its last lambda in the spare lanes); then the
// unclipped variant plots all lanes together, the clipped one two lanes at
// a time. stopRequested() is called after every step of each loop; a stop
// ends the group, and every lane it reaches before completing is Stopped
// with a prefix of its rows.
template <typename RowSink, typename StopFn>
BifurcationGroupResult computeBifurcationGroup(const BifurcationPlan& plan, std::span<const long double> lambdas,
                                               RowSink&& plot, StopFn&& stopRequested)
{
    const std::size_t count = std::min(lambdas.size(), kBifurcationLanes);
    BifurcationGroupResult stopped;
    stopped.fill(ColumnResult::Stopped);
    if (count == 0) {
        return stopped;
    }
    const std::array<long double, kBifurcationLanes> lambda = bifurcation_detail::groupLambdas(lambdas, count);
    std::array<long double, kBifurcationLanes> x;
    x.fill(0.5L);
    if (bifurcation_detail::runTransientLanes(plan, lambda, x, stopRequested) == ColumnResult::Stopped) {
        return stopped;
    }
    if (plan.variant == ClipVariant::Unclipped) {
        if (static_cast<double>(plan.yScale) == plan.yScale)
            return bifurcation_detail::plotUnclippedInBlocks(plan, lambda, x, count, plot, stopRequested);
        return bifurcation_detail::plotLanes<ClipVariant::Unclipped>(plan, lambda, x, count, plot, stopRequested);
    }
    return bifurcation_detail::plotLanes<ClipVariant::Clipped>(plan, lambda, x, count, plot, stopRequested);
}

// A group's columns as the window holds them: a byte per row, lane i's
// column at pels + i × stride, set to 1 for every plotted iterate whose row
// lies in 0 … height − 1 (the others are skipped) and never cleared.
struct BifurcationPelColumns {
    std::uint8_t* pels = nullptr;
    std::size_t stride = 0;
    std::int32_t height = 0;
};

// computeBifurcationGroup with its rows set in COLUMNS and the stop test
// stopFlag == 1 after every step of each loop: the same pels, results and
// stops. For the unclipped variant the sink's stores run in the plotted
// loop itself, a few steps behind the arithmetic (see the source), so that
// both keep the processor busy at once; a stop still leaves each lane with
// the rows up to the step it came after.
BifurcationGroupResult computeBifurcationGroupPels(const BifurcationPlan& plan, std::span<const long double> lambdas,
                                                   const BifurcationPelColumns& columns,
                                                   const std::atomic<std::int32_t>& stopFlag);

// Calls column(c, lambda) for every column of the diagram: lambda from
// lambdaMin by repeated addition of lambdaStep while lambda ≤ lambdaMax
// (W or W + 1 columns, depending on the rounding of the sum).
template <typename ColumnFn>
ColumnResult forEachBifurcationColumn(const BifurcationPlan& plan, ColumnFn&& column)
{
    return forEachLambda(plan.input.lambdaMin, plan.input.lambdaMax, plan.input.lambdaStep,
                         LambdaBound::AtOrBelowMax, column);
}
