// The arithmetic of the Liapunov exponent picture: its size and vertical
// scale, and the orbit of one lambda column, which yields the estimate and
// the row of its point. No drawing and no window system; the calculation
// thread supplies the test of its stop flag and sets the pels.
#pragma once

#include "calc/common/LambdaSweep.h"
#include "calc/common/LogisticMap.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// The picture's default parameters, shared by its parameter record and the
// kernel's input.
namespace liapunov_defaults {
inline constexpr long double lambdaMin = 1.0L;
inline constexpr long double lambdaMax = 4.0L;
inline constexpr std::int32_t resolutionX = 400;
inline constexpr std::int32_t resolutionY = 400;
inline constexpr std::int32_t periodT = 2500;
inline constexpr long double clipFrom = -5.0L;
inline constexpr long double clipTo = 1.0L;
} // namespace liapunov_defaults

// The confirmed parameters the picture is computed from (as in the job).
struct LiapunovInput {
    long double lambdaMin = liapunov_defaults::lambdaMin;
    long double lambdaMax = liapunov_defaults::lambdaMax;
    long double lambdaStep = (lambdaMax - lambdaMin) / liapunov_defaults::resolutionX;
    long double clipFrom = liapunov_defaults::clipFrom;
    long double clipTo = liapunov_defaults::clipTo;
    std::int32_t periodT = liapunov_defaults::periodT;
    std::int32_t resolutionY = liapunov_defaults::resolutionY;
};

// The input together with the values derived from it once per picture. The
// vertical axis is centred on zero: row 0 is L = −span/2, row H is +span/2.
struct LiapunovPlan {
    LiapunovInput input;
    std::int32_t width = 0;
    std::int32_t height = 0;
    long double invT = 0.0L;    // 1 / periodT
    long double span = 0.0L;    // clipTo − clipFrom
    long double yScale = 0.0L;  // H / span
    long double yOffset = 0.0L; // span / 2
    std::int32_t zeroRow = 0;   // row of L = 0, the zero line
};

// The estimate of one column and the row of its point.
struct LiapunovColumn {
    ColumnResult result = ColumnResult::Completed;
    long double exponent = 0.0L;
    std::int32_t row = 0;
};

// Picture size W × H, the scale constants and the zero line.
LiapunovPlan planLiapunov(const LiapunovInput& input);

// L = ln|product| / periodT and its row trunc((L + yOffset) × yScale). A zero
// product gives L = −∞ and row 0; a subnormal one a finite L of about
// −11400 / periodT, whose row usually lies below the picture.
LiapunovColumn estimateFromProduct(const LiapunovPlan& plan, long double product);

// One step of the orbit and its derivative product: D = D × lambda ×
// (1 − 2x), then x = lambda × x × (1 − x). 2x is exact; D is never
// renormalised, so it may underflow to zero as written.
inline void liapunovStep(long double lambda, long double& x, long double& product)
{
    product = product * lambda * (1.0L - 2.0L * x);
    x = logisticStep(lambda, x);
}

// The orbit of one lambda from x = 0.2 with the derivative product D = 0.3:
// for i = 1 … periodT − 1, test stopRequested(), then D = D × lambda × (1 − 2x)
// and x = lambda × x × (1 − x). A stopped column carries no estimate.
template <typename StopFn>
LiapunovColumn computeLiapunovColumn(const LiapunovPlan& plan, long double lambda,
                                     StopFn&& stopRequested)
{
    long double x = 0.2L;
    long double product = 0.3L;
    for (std::int32_t i = 1; i < plan.input.periodT; ++i) {
        if (stopRequested()) {
            return LiapunovColumn{ColumnResult::Stopped, 0.0L, 0};
        }
        liapunovStep(lambda, x, product);
    }
    return estimateFromProduct(plan, product);
}

// Columns computed together by computeLiapunovGroup: two orbits with their
// products and lambdas take six of the eight x87 registers.
inline constexpr std::size_t kLiapunovLanes = 2;

using LiapunovGroup = std::array<LiapunovColumn, kLiapunovLanes>;

// Up to kLiapunovLanes columns in one loop, each with exactly the estimate
// of computeLiapunovColumn for its lambda (a single column repeats its
// lambda in the spare lane). stopRequested() is tested once per step of
// both; a stop leaves every lane stopped.
template <typename StopFn>
LiapunovGroup computeLiapunovGroup(const LiapunovPlan& plan, std::span<const long double> lambdas,
                                   StopFn&& stopRequested)
{
    LiapunovGroup group{};
    if (lambdas.empty()) {
        return group;
    }
    const long double lambdaA = lambdas[0];
    const long double lambdaB = lambdas[std::min<std::size_t>(1, lambdas.size() - 1)];
    long double xA = 0.2L, xB = 0.2L;
    long double productA = 0.3L, productB = 0.3L;
    for (std::int32_t i = 1; i < plan.input.periodT; ++i) {
        if (stopRequested()) {
            group.fill(LiapunovColumn{ColumnResult::Stopped, 0.0L, 0});
            return group;
        }
        liapunovStep(lambdaA, xA, productA);
        liapunovStep(lambdaB, xB, productB);
    }
    group[0] = estimateFromProduct(plan, productA);
    group[1] = estimateFromProduct(plan, productB);
    return group;
}

// Calls column(c, lambda) for every column: lambda from lambdaMin by
// repeated addition of lambdaStep while lambda < lambdaMax (W or W + 1
// columns, depending on the rounding of the sum).
template <typename ColumnFn>
ColumnResult forEachLiapunovColumn(const LiapunovPlan& plan, ColumnFn&& column)
{
    return forEachLambda(plan.input.lambdaMin, plan.input.lambdaMax, plan.input.lambdaStep,
                         LambdaBound::BelowMax, column);
}
