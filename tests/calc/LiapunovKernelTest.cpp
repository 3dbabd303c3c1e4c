// The Liapunov kernel against closed forms of the logistic map
// x' = λx(1 − x), whose exponent is the orbit average of ln|λ(1 − 2x)|:
// - stable fixed point (1 < λ < 3): L = ln|2 − λ|;
// - stable period 2 (3 < λ < 1 + √6): L = ln|4 + 2λ − λ²| / 2, the
//   logarithm of the cycle's multiplier λ²(1 − 2x+)(1 − 2x−) over 2;
// - λ = 4: L = ln 2 = 0.693147… (conjugate to the doubling map).
// The kernel starts at x = 0.2 with D = 0.3 and averages over T − 1 steps
// with no transient, so its estimate carries a start bias of order 1/T; the
// tolerances below are stated per case.
#include "calc/liapunov/LiapunovKernel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

const auto kNeverStop = [] { return false; };
constexpr long double kLn2 = 0.693147180559945309417232121458176568L;
constexpr long double kLn0_3 = -1.20397280432593599262274621776183850L;

long double estimate(long double lambda, std::int32_t periodT = 2500)
{
    LiapunovInput input;
    input.periodT = periodT;
    const LiapunovColumn column = computeLiapunovColumn(planLiapunov(input), lambda, kNeverStop);
    EXPECT_EQ(column.result, ColumnResult::Completed);
    return column.exponent;
}

// The same estimate as a sum of logarithms instead of the log of a product.
long double summedEstimate(long double lambda, std::int32_t periodT)
{
    long double x = 0.2L;
    long double sum = std::log(0.3L);
    for (std::int32_t i = 1; i < periodT; ++i) {
        sum += std::log(std::fabs(lambda * (1.0L - 2.0L * x)));
        x = lambda * x * (1.0L - x);
    }
    return sum / periodT;
}

TEST(LiapunovKernel, DefaultsCentreTheZeroLine)
{
    const LiapunovPlan plan = planLiapunov(LiapunovInput{});
    EXPECT_EQ(plan.width, 400);
    EXPECT_EQ(plan.height, 400);
    EXPECT_EQ(plan.span, 6.0L);
    EXPECT_EQ(plan.yOffset, 3.0L);
    EXPECT_EQ(plan.zeroRow, 200);
    // An orbit with L = 0 (|D| = 1) lands on the zero line.
    const LiapunovColumn onLine = estimateFromProduct(plan, 1.0L);
    EXPECT_EQ(onLine.exponent, 0.0L);
    EXPECT_EQ(onLine.row, 200);
}

struct RowCase {
    const char* name;
    long double product;
    std::int32_t row;
};

TEST(LiapunovKernel, RowsDependOnlyOnTheClipSpan)
{
    // T = 2500, H = 400, span 6: row = trunc((L + 3) × 400 / 6).
    const RowCase rows[] = {
        // L = ln 2: (3.693…) × 66.67 = 246.2.
        {"|D| = 2^2500", 0x1p2500L, 246},
        {"D = -2^2500", -0x1p2500L, 246},
        {"|D| = 1", 1.0L, 200},
        // A zero or subnormal D has the largest negative logarithm, far
        // beyond the 64-bit range, which converts to row 0.
        {"D = 0", 0.0L, 0},
        {"D = -0", -0.0L, 0},
        {"smallest subnormal D", std::numeric_limits<long double>::denorm_min(), 0},
        {"largest subnormal D", std::numeric_limits<long double>::min() * (1.0L - 0x1p-63L), 0},
        // The smallest normal D still has its true logarithm:
        // ln 2^-16382 / 2500 = -4.542…: (-1.542…) × 66.67 = -102.8.
        {"smallest normal D", std::numeric_limits<long double>::min(), -102},
    };
    const struct {
        long double clipFrom;
        long double clipTo;
    } spans[] = {{-5.0L, 1.0L}, {-3.0L, 3.0L}, {0.0L, 6.0L}};
    for (const auto& span : spans) {
        LiapunovInput input;
        input.clipFrom = span.clipFrom;
        input.clipTo = span.clipTo;
        const LiapunovPlan plan = planLiapunov(input);
        EXPECT_EQ(plan.zeroRow, 200) << span.clipFrom;
        for (const RowCase& c : rows) {
            EXPECT_EQ(estimateFromProduct(plan, c.product).row, c.row) << c.name << ", clip " << span.clipFrom;
        }
    }
    const LiapunovPlan plan = planLiapunov(LiapunovInput{});
    EXPECT_NEAR(static_cast<double>(estimateFromProduct(plan, std::numeric_limits<long double>::min()).exponent),
                static_cast<double>(-16382.0L * kLn2 / 2500.0L), 1e-15);
}

struct ClosedFormCase {
    const char* name;
    long double lambda;
    long double exponent;
    long double tolerance;
};

TEST(LiapunovKernel, MatchesClosedFormsOnStableOrbits)
{
    // Tolerances cover the start bias over T = 2500: ln 0.3 plus the
    // approach to the attractor, which is slowest where the multiplier is
    // near 1 (λ = 2.9: 0.9).
    const ClosedFormCase cases[] = {
        {"fixed point 1.5", 1.5L, std::log(0.5L), 1e-3L},
        {"fixed point 2.5", 2.5L, std::log(0.5L), 1e-3L},
        {"fixed point 2.9", 2.9L, std::log(0.9L), 2e-3L},
        {"period 2 at 3.1", 3.1L, std::log(std::fabs(4.0L + 6.2L - 3.1L * 3.1L)) / 2.0L, 2e-3L},
        {"period 2 at 3.2", 3.2L, std::log(std::fabs(4.0L + 6.4L - 3.2L * 3.2L)) / 2.0L, 1e-3L},
        {"period 2 at 3.4", 3.4L, std::log(std::fabs(4.0L + 6.8L - 3.4L * 3.4L)) / 2.0L, 1e-3L},
    };
    for (const ClosedFormCase& c : cases) {
        EXPECT_NEAR(static_cast<double>(estimate(c.lambda)), static_cast<double>(c.exponent),
                    static_cast<double>(c.tolerance))
            << c.name;
    }
}

TEST(LiapunovKernel, ChaoticOrbitAtFourApproachesLn2)
{
    // The orbit average converges slowly (fluctuations of order 1/√T).
    EXPECT_NEAR(static_cast<double>(estimate(4.0L)), static_cast<double>(kLn2), 1e-2);
}

TEST(LiapunovKernel, ProductAgreesWithASumOfLogarithms)
{
    // The log of the accumulated product and the sum of the logs differ
    // only by rounding: about T ulps of D, far below 1e-12 in L.
    for (long double lambda : {2.9L, 3.2L, 3.5L, 3.7L, 3.83L, 3.9L, 4.0L}) {
        EXPECT_NEAR(static_cast<double>(estimate(lambda)),
                    static_cast<double>(summedEstimate(lambda, 2500)), 1e-12)
            << "lambda " << lambda;
    }
}

TEST(LiapunovKernel, SignFollowsStability)
{
    // Negative on the stable branches, rising to 0 at the neutral doubling
    // λ = 3 (where convergence is only algebraic, so |L| < 0.01 for T = 2500),
    // positive in chaos, negative again in the period-3 window from 1 + √8.
    EXPECT_LT(estimate(2.9L), 0.0L);
    EXPECT_LT(std::fabs(estimate(3.0L)), 0.01L);
    EXPECT_LT(estimate(3.1L), 0.0L);
    EXPECT_GT(estimate(3.7L), 0.0L);
    EXPECT_LT(estimate(3.83L), 0.0L);
    EXPECT_GT(estimate(4.0L), 0.0L);
}

TEST(LiapunovKernel, SuperstableOrbitHitsOneHalfAndGivesRowZero)
{
    // At λ = 2 the distance to 0.5 squares at each step (e' = 2e²) and
    // reaches 0 in the extended format; then 1 − 2x = 0 and D = 0, whose
    // logarithm is the largest negative extended value (divided by T).
    LiapunovInput input;
    const LiapunovColumn column = computeLiapunovColumn(planLiapunov(input), 2.0L, kNeverStop);
    EXPECT_EQ(column.exponent, -std::numeric_limits<long double>::max() / 2500.0L);
    EXPECT_EQ(column.row, 0);
}

TEST(LiapunovKernel, PeriodOneKeepsTheStartProduct)
{
    // No step is taken: D stays 0.3, L = ln 0.3 = -1.20397… in every column
    // (relative 1e-18), row trunc((ln 0.3 + 3) × 400 / 6) = 119, and the
    // stop flag is never consulted.
    LiapunovInput input;
    input.periodT = 1;
    const LiapunovPlan plan = planLiapunov(input);
    std::int32_t columns = 0;
    forEachLiapunovColumn(plan, [&](std::int32_t, long double lambda) {
        ++columns;
        const LiapunovColumn column = computeLiapunovColumn(plan, lambda, [] { return true; });
        EXPECT_EQ(column.result, ColumnResult::Completed);
        EXPECT_LE(std::fabs((column.exponent - kLn0_3) / kLn0_3), 1e-18L) << "lambda " << lambda;
        EXPECT_EQ(column.row, 119);
        return column.result;
    });
    // The 400th sum of 3/400 stays below 4: one column beyond the picture.
    EXPECT_EQ(columns, 401);
}

TEST(LiapunovKernel, ColumnsStopBelowLambdaMax)
{
    // Quarters add up exactly; 4.0 itself gets no column.
    LiapunovInput input;
    input.lambdaMin = 3.0L;
    input.lambdaStep = 0.25L;
    const LiapunovPlan plan = planLiapunov(input);
    std::vector<long double> lambdas;
    forEachLiapunovColumn(plan, [&](std::int32_t, long double lambda) {
        lambdas.push_back(lambda);
        return ColumnResult::Completed;
    });
    EXPECT_EQ(plan.width, 4);
    EXPECT_EQ(lambdas, (std::vector<long double>{3.0L, 3.25L, 3.5L, 3.75L}));
}

struct StopCase {
    const char* name;
    std::int32_t periodT;
    std::int32_t stopAtCall; // 0: never
    ColumnResult result;
    std::int32_t calls;
};

TEST(LiapunovKernel, StopIsTestedBeforeEveryStep)
{
    const StopCase cases[] = {
        {"before the first step", 2500, 1, ColumnResult::Stopped, 1},
        {"before the last step", 2500, 2499, ColumnResult::Stopped, 2499},
        {"no stop", 2500, 0, ColumnResult::Completed, 2499},
        {"two steps, stop before the second", 3, 2, ColumnResult::Stopped, 2},
    };
    const LiapunovPlan defaults = planLiapunov(LiapunovInput{});
    for (const StopCase& c : cases) {
        LiapunovPlan plan = defaults;
        plan.input.periodT = c.periodT;
        std::int32_t calls = 0;
        const LiapunovColumn column =
            computeLiapunovColumn(plan, 3.7L, [&] { return ++calls == c.stopAtCall; });
        EXPECT_EQ(column.result, c.result) << c.name;
        EXPECT_EQ(calls, c.calls) << c.name;
    }
}

// The written loop for one column, independent of the kernel's: its
// product D after the T − 1 steps.
long double writtenProduct(long double lambda, std::int32_t periodT)
{
    long double x = 0.2L;
    long double product = 0.3L;
    for (std::int32_t i = 1; i < periodT; ++i) {
        product = product * lambda * (1.0L - 2.0L * x);
        x = lambda * x * (1.0L - x);
    }
    return product;
}

TEST(LiapunovKernel, PairsGiveTheEstimatesOfTheWrittenLoop)
{
    // Exponents compared bit for bit: a stable and a chaotic orbit, λ = 2
    // whose D reaches 0 (row 0), λ = 4, a pair sharing one λ, a single
    // column, and T = 1 (no step) and T = 2 (one).
    const struct {
        const char* name;
        std::int32_t periodT;
        std::vector<long double> lambdas;
    } cases[] = {
        {"stable and chaotic", 2500, {2.7L, 3.7L}},
        {"D underflows to zero", 2500, {2.0L, 3.9L}},
        {"lambda 4 and the period-3 window", 20000, {4.0L, 3.83L}},
        {"same lambda twice", 777, {3.3L, 3.3L}},
        {"single column", 2500, {3.57L}},
        {"no step", 1, {3.1L, 3.2L}},
        {"one step", 2, {3.1L, 3.2L}},
    };
    for (const auto& c : cases) {
        LiapunovInput input;
        input.periodT = c.periodT;
        const LiapunovPlan plan = planLiapunov(input);
        const LiapunovGroup group = computeLiapunovGroup(plan, c.lambdas, kNeverStop);
        for (std::size_t lane = 0; lane < c.lambdas.size(); ++lane) {
            const LiapunovColumn expected = estimateFromProduct(plan, writtenProduct(c.lambdas[lane], c.periodT));
            EXPECT_EQ(group[lane].result, ColumnResult::Completed) << c.name << ", lane " << lane;
            EXPECT_EQ(group[lane].exponent, expected.exponent) << c.name << ", lane " << lane;
            EXPECT_EQ(group[lane].row, expected.row) << c.name << ", lane " << lane;
        }
    }
}

TEST(LiapunovKernel, StopEndsBothLanesOfAPair)
{
    const struct {
        const char* name;
        std::int32_t stopAtCall;
        std::int32_t calls;
    } cases[] = {{"before the first step", 1, 1}, {"before the last step", 2499, 2499}};
    const LiapunovPlan plan = planLiapunov(LiapunovInput{});
    for (const auto& c : cases) {
        std::int32_t calls = 0;
        const std::vector<long double> lambdas{3.7L, 3.8L};
        const LiapunovGroup group = computeLiapunovGroup(plan, lambdas, [&] { return ++calls == c.stopAtCall; });
        EXPECT_EQ(calls, c.calls) << c.name;
        EXPECT_EQ(group[0].result, ColumnResult::Stopped) << c.name;
        EXPECT_EQ(group[1].result, ColumnResult::Stopped) << c.name;
    }
}

} // namespace
