// Speed of the bifurcation and Liapunov kernels in map iterations per
// second, each against a bare loop of the same extended-precision
// arithmetic with no stop test, no row conversion and no drawing, and the
// interleaved groups of columns against the one-column kernels. Both
// pictures use their default parameters; the stop flag is read as the
// calculation threads read it, from an atomic 32-bit flag.
//
// The plotted iterations are also measured against the machine's limit:
// the x87 unit's throughput of independent multiplications and additions,
// measured in the same run, over the four operations of a plotted step
// with its row (two multiplications and a subtraction for the step, one
// multiplication for the row). The window's loop, the groups' loop for any
// sink and the two-lane loop they replaced run side by side on the same
// columns, rows set in a byte per row as the window sets them. Beside
// them, the clock (a chain of dependent integer additions) and the latency
// of an x87 multiplication and of an addition in cycles of it.
#include "RatioReporter.h"

#include "calc/bifurcation/BifurcationKernel.h"
#include "calc/common/LogisticMap.h"
#include "calc/liapunov/LiapunovKernel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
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

// Independent x87 multiplications and additions on seven registers (each
// register one chain of a multiplication and an addition per pass, the
// eighth the operand): as many operations a second as the unit issues.
// The rate counted is that of plotted steps at four operations each.
void x87PlottedStepLimit(benchmark::State& state)
{
    constexpr long passes = 1 << 16;
    for (auto _ : state) {
        long count = passes;
        asm volatile("fld1\n\tfld1\n\tfld1\n\tfld1\n\tfld1\n\tfld1\n\tfld1\n\tfld1\n"
                     "1:\n\t"
                     "fmul %%st(0), %%st(1)\n\tfadd %%st(0), %%st(2)\n\tfmul %%st(0), %%st(3)\n\t"
                     "fadd %%st(0), %%st(4)\n\tfmul %%st(0), %%st(5)\n\tfadd %%st(0), %%st(6)\n\t"
                     "fmul %%st(0), %%st(7)\n\tfadd %%st(0), %%st(1)\n\tfmul %%st(0), %%st(2)\n\t"
                     "fadd %%st(0), %%st(3)\n\tfmul %%st(0), %%st(4)\n\tfadd %%st(0), %%st(5)\n\t"
                     "fmul %%st(0), %%st(6)\n\tfadd %%st(0), %%st(7)\n\t"
                     "dec %0\n\tjnz 1b\n\t"
                     "fstp %%st(0)\n\tfstp %%st(0)\n\tfstp %%st(0)\n\tfstp %%st(0)\n\t"
                     "fstp %%st(0)\n\tfstp %%st(0)\n\tfstp %%st(0)\n\tfstp %%st(0)"
                     : "+r"(count)
                     :
                     : "cc", "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)");
    }
    setRate(state, passes * 14.0 / 4.0);
}

// The core clock: one chain of dependent integer additions, one a cycle;
// the rate counted is that of cycles.
void cpuClock(benchmark::State& state)
{
    constexpr long passes = 1 << 20;
    for (auto _ : state) {
        long count = passes;
        long sum = 0;
        asm volatile("1:\n\t"
                     "add %1, %0\n\tadd %1, %0\n\tadd %1, %0\n\tadd %1, %0\n\t"
                     "add %1, %0\n\tadd %1, %0\n\tadd %1, %0\n\tadd %1, %0\n\t"
                     "dec %1\n\tjnz 1b"
                     : "+r"(sum), "+r"(count)
                     :
                     : "cc");
        benchmark::DoNotOptimize(sum);
    }
    setRate(state, passes * 8.0);
}

// Which x87 operation a latency chain is made of.
enum class X87Operation { Multiply, Add };

// One chain of dependent x87 multiplications by one (or additions of zero):
// the rate counted is that of operations, the clock over their latency.
void x87Latency(benchmark::State& state, X87Operation operation)
{
    constexpr long passes = 1 << 16;
    for (auto _ : state) {
        long count = passes;
        if (operation == X87Operation::Multiply) {
            asm volatile("fld1\n\tfld1\n"
                         "1:\n\t"
                         "fmul %%st(1), %%st\n\tfmul %%st(1), %%st\n\tfmul %%st(1), %%st\n\tfmul %%st(1), %%st\n\t"
                         "fmul %%st(1), %%st\n\tfmul %%st(1), %%st\n\tfmul %%st(1), %%st\n\tfmul %%st(1), %%st\n\t"
                         "dec %0\n\tjnz 1b\n\t"
                         "fstp %%st(0)\n\tfstp %%st(0)"
                         : "+r"(count)
                         :
                         : "cc", "st", "st(1)");
        } else {
            asm volatile("fldz\n\tfld1\n"
                         "1:\n\t"
                         "fadd %%st(1), %%st\n\tfadd %%st(1), %%st\n\tfadd %%st(1), %%st\n\tfadd %%st(1), %%st\n\t"
                         "fadd %%st(1), %%st\n\tfadd %%st(1), %%st\n\tfadd %%st(1), %%st\n\tfadd %%st(1), %%st\n\t"
                         "dec %0\n\tjnz 1b\n\t"
                         "fstp %%st(0)\n\tfstp %%st(0)"
                         : "+r"(count)
                         :
                         : "cc", "st", "st(1)");
        }
    }
    setRate(state, passes * 8.0);
}

// The plotted-iteration workload: 64 columns over 2.8 … 4 of 20000 plotted
// steps each and no transient, on a 2000-row picture.
BifurcationPlan plottedPlan()
{
    BifurcationInput input{.lambdaMin = 2.8L, .transientIterations = 0, .plotIterations = 20000, .resolutionY = 2000};
    input.lambdaStep = (input.lambdaMax - input.lambdaMin) / 63;
    return planBifurcation(input);
}

// Which loop plots the unclipped lanes of a group: the window's (pels set
// in the loop), the blocks for any sink, or the two-lane loop they replace.
enum class PlotLoop { Pels, Blocks, Pairs };

// The plotted workload's groups through LOOP, each group's rows set in a
// byte per row; the rate is that of plotted steps.
void bifurcationPlotted(benchmark::State& state, PlotLoop loop)
{
    const BifurcationPlan plan = plottedPlan();
    const std::vector<long double> lambdas =
        lambdaColumns(plan.input.lambdaMin, plan.input.lambdaMax, plan.input.lambdaStep, LambdaBound::AtOrBelowMax);
    const auto height = static_cast<std::size_t>(plan.height);
    std::vector<std::uint8_t> rows(kBifurcationLanes * height);
    for (auto _ : state) {
        for (std::size_t first = 0; first < lambdas.size(); first += kBifurcationLanes) {
            std::array<long double, kBifurcationLanes> lambda;
            std::array<long double, kBifurcationLanes> x;
            for (std::size_t lane = 0; lane < kBifurcationLanes; ++lane)
                lambda[lane] = lambdas[std::min(first + lane, lambdas.size() - 1)];
            x.fill(0.5L);
            const std::size_t count = std::min(kBifurcationLanes, lambdas.size() - first);
            if (loop == PlotLoop::Pels) {
                computeBifurcationGroupPels(plan, std::span<const long double>(lambdas.data() + first, count),
                                            BifurcationPelColumns{rows.data(), height, plan.height}, stopRequested);
                continue;
            }
            std::uint8_t* const pels = rows.data();
            auto plot = [pels, height](std::size_t lane, std::int32_t row) {
                if (static_cast<std::uint32_t>(row) < height)
                    pels[lane * height + static_cast<std::uint32_t>(row)] = 1;
            };
            auto stop = [] { return stopFlagSet(); };
            if (loop == PlotLoop::Blocks)
                bifurcation_detail::plotUnclippedInBlocks(plan, lambda, x, count, plot, stop);
            else
                bifurcation_detail::plotLanes<ClipVariant::Unclipped>(plan, lambda, x, count, plot, stop);
        }
        benchmark::DoNotOptimize(rows.data());
        benchmark::ClobberMemory();
    }
    setRate(state, static_cast<double>(lambdas.size()) * plan.input.plotIterations);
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
    benchmark::RegisterBenchmark("bifurcation/kernel-null-sink", bifurcationKernel, Drawing::None);
    benchmark::RegisterBenchmark("bifurcation/kernel-bit-sink", bifurcationKernel, Drawing::BitVector);
    benchmark::RegisterBenchmark("bifurcation/bare-loop", bifurcationBareLoop);
    benchmark::RegisterBenchmark("bifurcation/groups-bit-sink", bifurcationGroups);
    benchmark::RegisterBenchmark("cpu/clock", cpuClock);
    benchmark::RegisterBenchmark("x87/multiply-latency", x87Latency, X87Operation::Multiply);
    benchmark::RegisterBenchmark("x87/add-latency", x87Latency, X87Operation::Add);
    benchmark::RegisterBenchmark("x87/plotted-step-limit", x87PlottedStepLimit);
    benchmark::RegisterBenchmark("bifurcation/plotted-pels", bifurcationPlotted, PlotLoop::Pels);
    benchmark::RegisterBenchmark("bifurcation/plotted-blocks", bifurcationPlotted, PlotLoop::Blocks);
    benchmark::RegisterBenchmark("bifurcation/plotted-pairs", bifurcationPlotted, PlotLoop::Pairs);
    benchmark::RegisterBenchmark("liapunov/kernel-null-sink", liapunovKernel, Drawing::None);
    benchmark::RegisterBenchmark("liapunov/kernel-bit-sink", liapunovKernel, Drawing::BitVector);
    benchmark::RegisterBenchmark("liapunov/bare-loop", liapunovBareLoop);
    benchmark::RegisterBenchmark("liapunov/pairs-bit-sink", liapunovPairs);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    const auto options = isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                               : benchmark::ConsoleReporter::OO_Tabular;
    RatioReporter reporter(options, kRate,
                           {{"bifurcation/kernel-null-sink", "bifurcation/bare-loop"},
                            {"bifurcation/kernel-bit-sink", "bifurcation/bare-loop"},
                            {"liapunov/kernel-null-sink", "liapunov/bare-loop"},
                            {"liapunov/kernel-bit-sink", "liapunov/bare-loop"},
                            {"bifurcation/groups-bit-sink", "bifurcation/kernel-bit-sink"},
                            {"bifurcation/plotted-pels", "x87/plotted-step-limit"},
                            {"bifurcation/plotted-blocks", "x87/plotted-step-limit"},
                            {"bifurcation/plotted-pairs", "x87/plotted-step-limit"},
                            {"bifurcation/plotted-pels", "bifurcation/plotted-pairs"},
                            {"bifurcation/plotted-blocks", "bifurcation/plotted-pairs"},
                            {"liapunov/pairs-bit-sink", "liapunov/kernel-bit-sink"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
