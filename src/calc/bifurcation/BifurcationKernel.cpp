#include "calc/bifurcation/BifurcationKernel.h"

#include <cstddef>

BifurcationPlan planBifurcation(const BifurcationInput& input)
{
    BifurcationPlan plan;
    plan.input = input;
    plan.width = pictureWidthFor(input.lambdaMin, input.lambdaMax, input.lambdaStep);
    plan.height = input.resolutionY;
    const long double height = input.resolutionY;
    if (input.clipFrom == 0.0L && input.clipTo == 1.0L) {
        plan.variant = ClipVariant::Unclipped;
        plan.yScale = height;
    } else {
        plan.variant = ClipVariant::Clipped;
        // Clipping to 0.25 … 0.75 at height 200 gives 400 rows per unit, so x = 0.5 lands on row
        // 100.
        plan.yScale = height / (input.clipTo - input.clipFrom);
    }
    return plan;
}

// The four orbits stay in st(0) … st(3) and lambdas 0 and 1 in st(4) and
// st(5) for the whole block; lambdas 2 and 3 are loaded from memory each
// step. Each lane's step starts from a copy of its lambda, not of x, so a
// step's chain is the two multiplications alone; the four chains and the
// row conversions keep the unit busy every cycle. The rows are stored as
// the 64-bit truncating store leaves them, step after step.
void plotUnclippedBlock(std::array<long double, kBifurcationLanes>& x,
                        const std::array<long double, kBifurcationLanes>& lambda, double scale, std::int32_t steps,
                        BifurcationRowBlock& rows)
{
    static_assert(kBifurcationLanes == 4 && sizeof(long double) == 16, "the block is written for four lanes");
    static const double one = 1.0;
    if (steps <= 0)
        return;
    long count = std::min(steps, kPlotBlockSteps);
    std::int64_t* out = rows.data();
    asm volatile("fldt 16(%[lambda])\n\t"
                 "fldt (%[lambda])\n\t"
                 "fldt 48(%[x])\n\t"
                 "fldt 32(%[x])\n\t"
                 "fldt 16(%[x])\n\t"
                 "fldt (%[x])\n"
                 "1:\n\t"
                 // The rows: x × scale, truncated.
                 "fld %%st(0)\n\tfmull %[scale]\n\tfisttpll (%[out])\n\t"
                 "fld %%st(1)\n\tfmull %[scale]\n\tfisttpll 8(%[out])\n\t"
                 "fld %%st(2)\n\tfmull %[scale]\n\tfisttpll 16(%[out])\n\t"
                 "fld %%st(3)\n\tfmull %[scale]\n\tfisttpll 24(%[out])\n\t"
                 // The steps: lambda × x, 1 − x in place of x, their product.
                 "fld %%st(4)\n\tfmul %%st(1), %%st\n\tfxch %%st(1)\n\tfsubrl %[one]\n\tfmulp %%st, %%st(1)\n\t"
                 "fld %%st(5)\n\tfmul %%st(2), %%st\n\tfxch %%st(2)\n\tfsubrl %[one]\n\tfmulp %%st, %%st(2)\n\t"
                 "fldt 32(%[lambda])\n\tfmul %%st(3), %%st\n\tfxch %%st(3)\n\tfsubrl %[one]\n\tfmulp %%st, %%st(3)\n\t"
                 "fldt 48(%[lambda])\n\tfmul %%st(4), %%st\n\tfxch %%st(4)\n\tfsubrl %[one]\n\tfmulp %%st, %%st(4)\n\t"
                 "add $32, %[out]\n\t"
                 "dec %[count]\n\t"
                 "jnz 1b\n\t"
                 "fstpt (%[x])\n\t"
                 "fstpt 16(%[x])\n\t"
                 "fstpt 32(%[x])\n\t"
                 "fstpt 48(%[x])\n\t"
                 "fstp %%st(0)\n\t"
                 "fstp %%st(0)"
                 : [out] "+r"(out), [count] "+r"(count)
                 : [x] "r"(x.data()), [lambda] "r"(lambda.data()), [scale] "m"(scale), [one] "m"(one)
                 : "cc", "memory", "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)");
}

namespace {

// Steps by which the fused loop's pels follow its arithmetic, and the ring
// of rows between them: twice the lag, a power of two. A row read back at
// once from the x87 store that wrote it waits for that store; eight steps
// later the store is long done, and the reads and the pel stores run
// beside the next steps' arithmetic.
constexpr std::size_t kPelLag = 8;
constexpr std::size_t kPelRing = 2 * kPelLag;

// What the fused loop reads and writes, at the offsets its code uses (x
// at 0, lambda at 64, scale at 128, one at 136, the ring's rows step after
// step from 144).
struct alignas(16) FusedLanes {
    std::array<long double, kBifurcationLanes> x;
    std::array<long double, kBifurcationLanes> lambda;
    double scale;
    double one;
    std::array<std::int64_t, kPelRing * kBifurcationLanes> ring;
};
static_assert(offsetof(FusedLanes, lambda) == 64 && offsetof(FusedLanes, scale) == 128 &&
                  offsetof(FusedLanes, one) == 136 && offsetof(FusedLanes, ring) == 144,
              "the fused loop addresses these fields by their offsets");
static_assert(kPelRing * kBifurcationLanes * sizeof(std::int64_t) == 512 && kPelLag * 32 == 256,
              "the fused loop's ring is 512 bytes and its lag 256");

// Each lane's column; a spare lane shares the last column's, whose lambda
// and so whose rows it repeats.
using LaneColumns = std::array<std::uint8_t*, kBifurcationLanes>;

LaneColumns laneColumns(const BifurcationPelColumns& columns, std::size_t count)
{
    LaneColumns lanes;
    for (std::size_t lane = 0; lane < kBifurcationLanes; ++lane)
        lanes[lane] = columns.pels + std::min(lane, count - 1) * columns.stride;
    return lanes;
}

// Sets the pel of a truncated row when the row lies in the column.
void setRowPel(std::uint8_t* column, std::int32_t height, std::int64_t wide)
{
    const auto row = static_cast<std::uint32_t>(wide);
    if (row < static_cast<std::uint32_t>(height))
        column[row] = 1;
}

// Up to `steps` (at least 1) plotted steps of the four unclipped lanes: as
// plotUnclippedBlock, each step's rows go into the ring, and the pels of
// the rows of the step kPelLag back are set (the ring starts filled with
// rows outside every column); after each step the loop ends if the flag
// holds 1. Returns the steps left: 0 when all ran, otherwise steps − s for
// a stop after step s (counted from 0).
long runFusedSteps(FusedLanes& lanes, long steps, const LaneColumns& columns, std::int32_t height,
                   const std::atomic<std::int32_t>& stopFlag)
{
    long slot = 0; // byte offset of the current step's rows in the ring
    const long bound = height;
    asm volatile("fldt 80(%[lanes])\n\t"
                 "fldt 64(%[lanes])\n\t"
                 "fldt 48(%[lanes])\n\t"
                 "fldt 32(%[lanes])\n\t"
                 "fldt 16(%[lanes])\n\t"
                 "fldt (%[lanes])\n"
                 "1:\n\t"
                 // The rows: x × scale, truncated, into the ring.
                 "fld %%st(0)\n\tfmull 128(%[lanes])\n\tfisttpll 144(%[lanes],%[slot])\n\t"
                 "fld %%st(1)\n\tfmull 128(%[lanes])\n\tfisttpll 152(%[lanes],%[slot])\n\t"
                 "fld %%st(2)\n\tfmull 128(%[lanes])\n\tfisttpll 160(%[lanes],%[slot])\n\t"
                 "fld %%st(3)\n\tfmull 128(%[lanes])\n\tfisttpll 168(%[lanes],%[slot])\n\t"
                 // The steps, as in plotUnclippedBlock.
                 "fld %%st(4)\n\tfmul %%st(1), %%st\n\tfxch %%st(1)\n\tfsubrl 136(%[lanes])\n\tfmulp %%st, %%st(1)\n\t"
                 "fld %%st(5)\n\tfmul %%st(2), %%st\n\tfxch %%st(2)\n\tfsubrl 136(%[lanes])\n\tfmulp %%st, %%st(2)\n\t"
                 "fldt 96(%[lanes])\n\tfmul %%st(3), %%st\n\tfxch %%st(3)\n\tfsubrl 136(%[lanes])\n\t"
                 "fmulp %%st, %%st(3)\n\t"
                 "fldt 112(%[lanes])\n\tfmul %%st(4), %%st\n\tfxch %%st(4)\n\tfsubrl 136(%[lanes])\n\t"
                 "fmulp %%st, %%st(4)\n\t"
                 // The pels of the step kPelLag back: its rows lie 256
                 // bytes away in the 512-byte ring.
                 "mov %[slot], %%rdx\n\t"
                 "xor $256, %%rdx\n\t"
                 "movl 144(%[lanes],%%rdx), %%eax\n\tcmp %[bound], %%rax\n\tjae 2f\n\tmovb $1, (%[c0],%%rax)\n"
                 "2:\n\t"
                 "movl 152(%[lanes],%%rdx), %%eax\n\tcmp %[bound], %%rax\n\tjae 3f\n\tmovb $1, (%[c1],%%rax)\n"
                 "3:\n\t"
                 "movl 160(%[lanes],%%rdx), %%eax\n\tcmp %[bound], %%rax\n\tjae 4f\n\tmovb $1, (%[c2],%%rax)\n"
                 "4:\n\t"
                 "movl 168(%[lanes],%%rdx), %%eax\n\tcmp %[bound], %%rax\n\tjae 5f\n\tmovb $1, (%[c3],%%rax)\n"
                 "5:\n\t"
                 "add $32, %[slot]\n\t"
                 "and $511, %[slot]\n\t"
                 "cmpl $1, %[flag]\n\t"
                 "je 6f\n\t"
                 "dec %[steps]\n\t"
                 "jnz 1b\n"
                 "6:\n\t"
                 "fstpt (%[lanes])\n\t"
                 "fstpt 16(%[lanes])\n\t"
                 "fstpt 32(%[lanes])\n\t"
                 "fstpt 48(%[lanes])\n\t"
                 "fstp %%st(0)\n\t"
                 "fstp %%st(0)"
                 : [steps] "+r"(steps), [slot] "+r"(slot)
                 : [lanes] "r"(&lanes), [c0] "r"(columns[0]), [c1] "r"(columns[1]), [c2] "r"(columns[2]),
                   [c3] "r"(columns[3]), [bound] "r"(bound), [flag] "m"(stopFlag)
                 : "rax", "rdx", "cc", "memory", "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)");
    return steps;
}

// The plotted iterations of the unclipped lanes through the fused loop;
// the pels still in the ring when it ends are set after it, so the
// columns hold exactly the rows of the steps done.
BifurcationGroupResult plotUnclippedPels(const BifurcationPlan& plan,
                                         const std::array<long double, kBifurcationLanes>& lambda,
                                         const std::array<long double, kBifurcationLanes>& x, std::size_t count,
                                         const BifurcationPelColumns& columns,
                                         const std::atomic<std::int32_t>& stopFlag)
{
    BifurcationGroupResult results;
    results.fill(ColumnResult::Stopped);
    const long steps = plan.input.plotIterations;
    if (steps > 0) {
        FusedLanes lanes{x, lambda, static_cast<double>(plan.yScale), 1.0, {}};
        lanes.ring.fill(-1);
        const LaneColumns laneColumnsOf = laneColumns(columns, count);
        const long left = runFusedSteps(lanes, steps, laneColumnsOf, columns.height, stopFlag);
        const long done = left == 0 ? steps : steps - left + 1;
        for (long step = std::max<long>(0, done - static_cast<long>(kPelLag)); step < done; ++step) {
            const std::size_t first = static_cast<std::size_t>(step) % kPelRing * kBifurcationLanes;
            for (std::size_t lane = 0; lane < kBifurcationLanes; ++lane)
                setRowPel(laneColumnsOf[lane], columns.height, lanes.ring[first + lane]);
        }
        if (left != 0)
            return results;
    }
    std::fill(results.begin(), results.begin() + static_cast<std::ptrdiff_t>(count), ColumnResult::Completed);
    return results;
}

} // namespace

BifurcationGroupResult computeBifurcationGroupPels(const BifurcationPlan& plan, std::span<const long double> lambdas,
                                                   const BifurcationPelColumns& columns,
                                                   const std::atomic<std::int32_t>& stopFlag)
{
    const std::size_t count = std::min(lambdas.size(), kBifurcationLanes);
    BifurcationGroupResult stopped;
    stopped.fill(ColumnResult::Stopped);
    if (count == 0)
        return stopped;
    auto stop = [&stopFlag] { return stopFlag.load(std::memory_order_relaxed) == 1; };
    const std::array<long double, kBifurcationLanes> lambda = bifurcation_detail::groupLambdas(lambdas, count);
    std::array<long double, kBifurcationLanes> x;
    x.fill(0.5L);
    if (bifurcation_detail::runTransientLanes(plan, lambda, x, stop) == ColumnResult::Stopped)
        return stopped;
    if (plan.variant == ClipVariant::Unclipped && static_cast<double>(plan.yScale) == plan.yScale)
        return plotUnclippedPels(plan, lambda, x, count, columns, stopFlag);
    std::uint8_t* const pels = columns.pels;
    const std::size_t stride = columns.stride;
    const auto height = static_cast<std::uint32_t>(columns.height);
    auto plot = [pels, stride, height](std::size_t lane, std::int32_t row) {
        if (static_cast<std::uint32_t>(row) < height)
            pels[lane * stride + static_cast<std::uint32_t>(row)] = 1;
    };
    if (plan.variant == ClipVariant::Unclipped)
        return bifurcation_detail::plotUnclippedInBlocks(plan, lambda, x, count, plot, stop);
    return bifurcation_detail::plotLanes<ClipVariant::Clipped>(plan, lambda, x, count, plot, stop);
}
