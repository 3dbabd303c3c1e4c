// Speed of the bifurcation and Liapunov kernels in map iterations per
// second, each against a bare loop of the same extended-precision
// arithmetic with no stop test, no row conversion and no drawing, and the
// interleaved groups of columns against the one-column kernels. Both
// pictures use their default parameters; the stop flag is read as the
// calculation threads read it, from an atomic 32-bit flag.
#include "RatioReporter.h"

#include "calc/bifurcation/BifurcationKernel.h"
#include "calc/common/LogisticMap.h"
#include "calc/liapunov/LiapunovKernel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include <unistd.h>

namespace {

// Each benchmark iteration computes one whole picture, column by column or in groups of columns,
// and the case then reports map steps per second under the counter named here. Plans, lambda lists
// and bit pictures are made before the timed loop. All cases of one picture take their step count
// from the same helper, so the ratios that main asks of the RatioReporter compare equal work. The
// bit picture is not cleared between runs, so later runs set bits that are already set, at the
// same cost in calls.
constexpr const char* kRate = "iterations";

std::atomic<std::int32_t> stopRequested{0};

bool stopFlagSet()
{
    // Relaxed order is enough because the flag guards no other data. Nothing here sets it, so the
    // kernels run to the end, but the atomic load keeps the cost of the stop test in the
    // measurement.
    return stopRequested.load(std::memory_order_relaxed) == 1;
}

// A monochrome picture as a plain bit vector; points outside leave no trace.
struct BitPicture {
    // Adding 63 rounds the size up to whole 64-bit words: 100 x 7 pixels are 700 bits and take 11
    // words. The vector starts with all bits zero.
    BitPicture(std::int32_t width, std::int32_t height)
        : width(width), height(height),
          bits((static_cast<std::size_t>(width) * static_cast<std::size_t>(height) + 63) / 64)
    {
    }

    void set(std::int32_t column, std::int32_t row)
    {
        // The test must come before the conversion to an unsigned index, where a row of -1 would
        // turn into a huge number and write outside the vector.
        if (column < 0 || column >= width || row < 0 || row >= height) {
            return;
        }
        // Row by row, multiplied in size_t to avoid 32-bit overflow. With a width of 100, column 5
        // of row 2 is index 205, which is bit 13 of word 3.
        const std::size_t index = static_cast<std::size_t>(row) * width + column;
        bits[index / 64] |= std::uint64_t{1} << (index % 64);
    }

    std::int32_t width;
    std::int32_t height;
    std::vector<std::uint64_t> bits;
};

// Where the kernels' points go.
enum class Drawing { None, BitVector };

void setRate(benchmark::State& state, double iterationsPerPicture)
{
    state.counters[kRate] = benchmark::Counter(iterationsPerPicture * static_cast<double>(state.iterations()),
                                               benchmark::Counter::kIsRate);
}

double bifurcationIterations(const BifurcationPlan& plan, std::int32_t columns)
{
    // Transient steps are counted along with plotted ones, since both cost a map step: 1000
    // columns with 200 + 300 steps make 500000.
    return static_cast<double>(columns) *
           (plan.input.transientIterations + plan.input.plotIterations);
}

std::int32_t bifurcationColumns(const BifurcationPlan& plan)
{
    std::int32_t columns = 0;
    // Walks the columns with the kernels' own loop and computes nothing, so the count follows the
    // same rounding of lambda as the timed kernel cases.
    forEachBifurcationColumn(plan, [&](std::int32_t, long double) {
        ++columns;
        return ColumnResult::Completed;
    });
    return columns;
}

void bifurcationKernel(benchmark::State& state, Drawing drawing)
{
    const BifurcationPlan plan = planBifurcation(BifurcationInput{});
    BitPicture picture(plan.width, plan.height);
    for (auto _ : state) {
        forEachBifurcationColumn(plan, [&](std::int32_t c, long double lambda) {
            // The sink is chosen once per column and not per point, which keeps the branch out of
            // the iteration loop.
            if (drawing == Drawing::None) {
                return computeBifurcationColumn(
                    plan, lambda, [](std::int32_t row) { benchmark::DoNotOptimize(row); }, stopFlagSet);
            }
            return computeBifurcationColumn(
                plan, lambda, [&](std::int32_t row) { picture.set(c, row); }, stopFlagSet);
        });
        benchmark::DoNotOptimize(picture.bits.data());
        // Together with the exposed data pointer, this makes the compiler treat the bits as read,
        // so the writes to the picture cannot be removed.
        benchmark::ClobberMemory();
    }
    // The columns are counted after the timed loop, so the extra walk does not affect the rate.
    setRate(state, bifurcationIterations(plan, bifurcationColumns(plan)));
}

void bifurcationBareLoop(benchmark::State& state)
{
    const BifurcationPlan plan = planBifurcation(BifurcationInput{});
    const std::int32_t steps = plan.input.transientIterations + plan.input.plotIterations;
    for (auto _ : state) {
        // The upper bound is included, as with AtOrBelowMax in bifurcationGroups. This loop must
        // visit as many columns as bifurcationColumns counts, or its rate would be wrong.
        for (long double lambda = plan.input.lambdaMin; lambda <= plan.input.lambdaMax;
             lambda += plan.input.lambdaStep) {
            long double x = 0.5L;
            for (std::int32_t i = 0; i < steps; ++i) {
                x = logisticStep(lambda, x);
            }
            // The last x depends on every step before it, so using it keeps the whole loop alive.
            benchmark::DoNotOptimize(x);
        }
    }
    setRate(state, bifurcationIterations(plan, bifurcationColumns(plan)));
}

// The columns in groups, rows into the bit picture.
void bifurcationGroups(benchmark::State& state)
{
    const BifurcationPlan plan = planBifurcation(BifurcationInput{});
    const std::vector<long double> lambdas = lambdaColumns(plan.input.lambdaMin, plan.input.lambdaMax,
                                                           plan.input.lambdaStep, LambdaBound::AtOrBelowMax);
    BitPicture picture(plan.width, plan.height);
    for (auto _ : state) {
        for (std::size_t first = 0; first < lambdas.size(); first += kBifurcationLanes) {
            // The last group takes what is left: with 8 lanes and 20 lambdas, the groups hold 8, 8
            // and 4.
            const std::size_t count = std::min(kBifurcationLanes, lambdas.size() - first);
            computeBifurcationGroup(
                plan, std::span<const long double>(lambdas.data() + first, count),
                [&](std::size_t lane, std::int32_t row) {
                    // The lane counts from the start of the group, so lane 3 of the group starting
                    // at 8 is picture column 11.
                    picture.set(static_cast<std::int32_t>(first + lane), row);
                },
                stopFlagSet);
        }
        benchmark::DoNotOptimize(picture.bits.data());
        benchmark::ClobberMemory();
    }
    setRate(state, bifurcationIterations(plan, bifurcationColumns(plan)));
}

double liapunovIterations(const LiapunovPlan& plan)
{
    std::int32_t columns = 0;
    forEachLiapunovColumn(plan, [&](std::int32_t, long double) {
        ++columns;
        return ColumnResult::Completed;
    });
    // The step loop starts at 1, so a periodT of 1000 makes 999 map steps per column, as in
    // liapunovBareLoop.
    return static_cast<double>(columns) * (plan.input.periodT - 1);
}

void liapunovKernel(benchmark::State& state, Drawing drawing)
{
    const LiapunovPlan plan = planLiapunov(LiapunovInput{});
    BitPicture picture(plan.width, plan.height);
    for (auto _ : state) {
        forEachLiapunovColumn(plan, [&](std::int32_t c, long double lambda) {
            // A column yields a single row here, not a stream of points, so the sink gets one call
            // per column.
            const LiapunovColumn column = computeLiapunovColumn(plan, lambda, stopFlagSet);
            if (drawing == Drawing::None) {
                benchmark::DoNotOptimize(column.row);
            } else {
                picture.set(c, column.row);
            }
            return column.result;
        });
        benchmark::DoNotOptimize(picture.bits.data());
        benchmark::ClobberMemory();
    }
    setRate(state, liapunovIterations(plan));
}

void liapunovPairs(benchmark::State& state)
{
    const LiapunovPlan plan = planLiapunov(LiapunovInput{});
    const std::vector<long double> lambdas =
        lambdaColumns(plan.input.lambdaMin, plan.input.lambdaMax, plan.input.lambdaStep, LambdaBound::BelowMax);
    BitPicture picture(plan.width, plan.height);
    for (auto _ : state) {
        for (std::size_t first = 0; first < lambdas.size(); first += kLiapunovLanes) {
            const std::size_t count = std::min(kLiapunovLanes, lambdas.size() - first);
            const LiapunovGroup group =
                computeLiapunovGroup(plan, std::span<const long double>(lambdas.data() + first, count), stopFlagSet);
            // Only the first count entries belong to columns; a short last group must not draw the
            // others.
            for (std::size_t lane = 0; lane < count; ++lane)
                picture.set(static_cast<std::int32_t>(first + lane), group[lane].row);
        }
        benchmark::DoNotOptimize(picture.bits.data());
        benchmark::ClobberMemory();
    }
    setRate(state, liapunovIterations(plan));
}

void liapunovBareLoop(benchmark::State& state)
{
    const LiapunovPlan plan = planLiapunov(LiapunovInput{});
    for (auto _ : state) {
        for (long double lambda = plan.input.lambdaMin; lambda < plan.input.lambdaMax;
             lambda += plan.input.lambdaStep) {
            long double x = 0.2L;
            long double product = 0.3L;
            for (std::int32_t i = 1; i < plan.input.periodT; ++i) {
                // The factor is the slope of the logistic map at the current x, so it must be
                // taken before x moves on. With lambda 2 and the starting values, the product
                // becomes 0.3 * 2 * 0.6 = 0.36, and then x becomes 0.32.
                product = product * lambda * (1.0L - 2.0L * x);
                x = logisticStep(lambda, x);
            }
            // The product changes sign whenever x is above 0.5, so the logarithm needs its
            // absolute value; a product of zero gives minus infinity.
            long double exponent = std::log(std::fabs(product)) * plan.invT;
            benchmark::DoNotOptimize(exponent);
        }
    }
    setRate(state, liapunovIterations(plan));
}

} // namespace

int main(int argc, char** argv)
{
    // The extra argument is passed on to the function at each run, so one kernel function serves
    // as two cases, with and without drawing.
    benchmark::RegisterBenchmark("bifurcation/kernel-null-sink", bifurcationKernel, Drawing::None);
    benchmark::RegisterBenchmark("bifurcation/kernel-bit-sink", bifurcationKernel, Drawing::BitVector);
    benchmark::RegisterBenchmark("bifurcation/bare-loop", bifurcationBareLoop);
    benchmark::RegisterBenchmark("bifurcation/groups-bit-sink", bifurcationGroups);
    benchmark::RegisterBenchmark("liapunov/kernel-null-sink", liapunovKernel, Drawing::None);
    benchmark::RegisterBenchmark("liapunov/kernel-bit-sink", liapunovKernel, Drawing::BitVector);
    benchmark::RegisterBenchmark("liapunov/bare-loop", liapunovBareLoop);
    benchmark::RegisterBenchmark("liapunov/pairs-bit-sink", liapunovPairs);
    benchmark::Initialize(&argc, argv);
    // Only arguments that Initialize did not recognise and remove are still there to be reported.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    const auto options = isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                               : benchmark::ConsoleReporter::OO_Tabular;
    // The case under study comes first and its baseline second. The null sink against the bare
    // loop shows the cost of the stop test and row conversion, and the bit sink adds that of
    // drawing. The groups are compared with the one-column kernel that also draws into bits, so
    // that only the grouping differs.
    RatioReporter reporter(options, kRate, {{"bifurcation/kernel-null-sink", "bifurcation/bare-loop"},
                                            {"bifurcation/kernel-bit-sink", "bifurcation/bare-loop"},
                                            {"liapunov/kernel-null-sink", "liapunov/bare-loop"},
                                            {"liapunov/kernel-bit-sink", "liapunov/bare-loop"},
                                            {"bifurcation/groups-bit-sink", "bifurcation/kernel-bit-sink"},
                                            {"liapunov/pairs-bit-sink", "liapunov/kernel-bit-sink"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
