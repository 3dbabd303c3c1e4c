#include "calc/bifurcation/BifurcationKernel.h"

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
