// The invariant density kernel: picture width, bins, the counting pass with
// its extra counter for clipTo, and the rows of the points. Checked against
// the closed forms of the logistic map: at λ = 4 the density
// 1/(π·√(x(1 − x))), whose mass between a and b is
// (2/π)(asin √b − asin √a); at λ = 3.2 the 2-cycle
// x± = (λ + 1 ± √((λ + 1)(λ − 3))) / (2λ).
#include "calc/density/InvariantDensityKernel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <numeric>
#include <vector>

namespace {

const auto kNeverStop = [] { return false; };

// Input as the window builds it: binWidth = (clipTo − clipFrom) / resolutionX.
InvariantDensityInput densityInput(long double lambda, long double x0, std::int32_t iterations,
                                   long double clipFrom = 0.0L, long double clipTo = 1.0L,
                                   std::int32_t resolutionX = 400)
{
    InvariantDensityInput input;
    input.lambda = lambda;
    input.x0 = x0;
    input.iterations = iterations;
    input.clipFrom = clipFrom;
    input.clipTo = clipTo;
    input.binWidth = (clipTo - clipFrom) / resolutionX;
    return input;
}

// One counting pass into a histogram that starts dirty, as a reused buffer
// would, and the points it draws.
struct DensityRun {
    explicit DensityRun(const InvariantDensityInput& input, std::int32_t stopAtCall = 0)
        : plan(planInvariantDensity(input)), counts(histogramLength(plan), 77)
    {
        count = countDensity(
            plan, counts, [this] { ++steps; }, [&] { return ++stopCalls == stopAtCall; });
        if (count.outcome == DensityOutcome::Counted) {
            drawDensity(plan, counts, count.maxCount,
                        [this](std::int32_t b, std::int32_t row) { rows.push_back({b, row}); });
        }
    }

    std::int64_t counted() const { return std::accumulate(counts.begin(), counts.end(), std::int64_t{0}); }

    InvariantDensityPlan plan;
    std::vector<std::int32_t> counts;
    DensityCount count;
    std::int32_t steps = 0;
    std::int32_t stopCalls = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> rows; // (bin, row) in drawing order
};

TEST(InvariantDensityKernel, WidthIsTheDoubleRoundedCeiling)
{
    // One ulp below 1/400: the extended quotient lies just above 400, but
    // rounds to 400 as a double before the ceiling.
    const long double narrow = std::nextafter(1.0L / 400.0L, 0.0L);
    ASSERT_GT(1.0L / narrow, 400.0L);
    const struct {
        const char* name;
        long double clipFrom, clipTo, binWidth;
        std::int32_t width;
    } cases[] = {
        {"defaults", 0.0L, 1.0L, 1.0L / 400.0L, 400},
        {"inner interval", 0.1L, 0.7L, (0.7L - 0.1L) / 300.0L, 300},
        {"bins not dividing the interval", 0.0L, 1.0L, 0.3L, 4},
        {"quotient a hair above an integer", 0.0L, 1.0L, narrow, 400},
    };
    for (const auto& c : cases) {
        InvariantDensityInput input;
        input.clipFrom = c.clipFrom;
        input.clipTo = c.clipTo;
        input.binWidth = c.binWidth;
        input.resolutionY = 123;
        const InvariantDensityPlan plan = planInvariantDensity(input);
        EXPECT_EQ(plan.width, c.width) << c.name;
        EXPECT_EQ(plan.height, 123) << c.name;
        EXPECT_EQ(histogramLength(plan), static_cast<std::size_t>(c.width) + 1) << c.name;
    }
    EXPECT_NEAR(static_cast<double>(InvariantDensityInput{}.x0), 0.6180339887498948482, 1e-16);
}

TEST(InvariantDensityKernel, BinsCoverTheClosedInterval)
{
    const InvariantDensityPlan unit = planInvariantDensity(InvariantDensityInput{});
    const InvariantDensityPlan inner = planInvariantDensity(densityInput(4.0L, 0.5L, 10, 0.25L, 0.75L, 50));
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    const long double inf = std::numeric_limits<long double>::infinity();
    const struct {
        const char* name;
        const InvariantDensityPlan* plan;
        long double x;
        std::optional<std::int32_t> bin;
    } cases[] = {
        {"clipFrom", &unit, 0.0L, 0},
        {"negative zero", &unit, -0.0L, 0},
        {"one bin width", &unit, 1.0L / 400.0L, 1},
        {"middle", &unit, 0.5L, 200},
        {"last bin", &unit, 0.999L, 399},
        {"clipTo: the extra counter", &unit, 1.0L, 400},
        {"just below clipFrom", &unit, -std::numeric_limits<long double>::denorm_min(), std::nullopt},
        {"just above clipTo", &unit, std::nextafter(1.0L, 2.0L), std::nullopt},
        {"NaN", &unit, nan, std::nullopt},
        {"infinity", &unit, inf, std::nullopt},
        {"minus infinity", &unit, -inf, std::nullopt},
        {"inner middle", &inner, 0.5L, 25},
        {"inner clipTo", &inner, 0.75L, 50},
        {"below the inner interval", &inner, 0.2L, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(densityBin(*c.plan, c.x), c.bin) << c.name;
    }
}

TEST(InvariantDensityKernel, IterateOnClipToGoesToTheExtraCounter)
{
    // λ = 4 from 0.5: x1 = 1 exactly, then 0 forever. x0 is not counted.
    const DensityRun unit(densityInput(4.0L, 0.5L, 100));
    EXPECT_EQ(unit.count.outcome, DensityOutcome::Counted);
    EXPECT_EQ(unit.counts[400], 1);
    EXPECT_EQ(unit.counts[0], 100);
    EXPECT_EQ(unit.counts[200], 0); // the start value's bin
    EXPECT_EQ(unit.counted(), 101);
    EXPECT_EQ(unit.count.maxCount, 100);
    // s = 400 / 100 = 4: the full bin on row 400, one point per column and
    // none for the extra counter.
    ASSERT_EQ(unit.rows.size(), 400u);
    EXPECT_EQ(unit.rows[0], std::make_pair(0, 400));
    EXPECT_EQ(unit.rows[399], std::make_pair(399, 0));

    // Over 0.5 … 1 only x = 1 is counted; it sets maxCount, yet every drawn
    // bin is empty and sits on row 0.
    const DensityRun upper(densityInput(4.0L, 0.5L, 100, 0.5L, 1.0L));
    EXPECT_EQ(upper.count.outcome, DensityOutcome::Counted);
    EXPECT_EQ(upper.count.maxCount, 1);
    EXPECT_EQ(upper.counts[400], 1);
    ASSERT_EQ(upper.rows.size(), 400u);
    EXPECT_TRUE(std::all_of(upper.rows.begin(), upper.rows.end(), [](const auto& p) { return p.second == 0; }));
}

TEST(InvariantDensityKernel, OrbitOutsideTheIntervalCountsNothing)
{
    const long double golden = InvariantDensityInput{}.x0;
    const struct {
        const char* name;
        InvariantDensityInput input;
    } cases[] = {
        // The map never exceeds λ/4 = 0.8.
        {"λ = 3.2 above 0.9", densityInput(3.2L, 0.5L, 10000, 0.9L, 1.0L)},
        // x1 ≈ 1.06, then the orbit runs off to −∞.
        {"λ = 4.5 leaves [0, 1]", densityInput(4.5L, golden, 10000)},
    };
    for (const auto& c : cases) {
        const DensityRun run(c.input);
        EXPECT_EQ(run.count.outcome, DensityOutcome::NothingCounted) << c.name;
        EXPECT_EQ(run.count.maxCount, 0) << c.name;
        EXPECT_EQ(run.counted(), 0) << c.name;
        EXPECT_EQ(run.steps, 10001) << c.name;
    }
}

TEST(InvariantDensityKernel, ChaoticOrbitTracesTheArcsineDensity)
{
    // 50 bins, 200001 iterates: every bin within 8 standard deviations of
    // its expected count (≥ 2500; chaotic correlations widen the Poisson
    // spread a little), the fullest bins at both ends.
    const DensityRun run(densityInput(4.0L, InvariantDensityInput{}.x0, 200000, 0.0L, 1.0L, 50));
    ASSERT_EQ(run.count.outcome, DensityOutcome::Counted);
    const long double twoOverPi = 2.0L / std::numbers::pi_v<long double>;
    for (std::int32_t b = 0; b < 50; ++b) {
        const double expected = static_cast<double>(
            200001.0L * twoOverPi * (std::asin(std::sqrt((b + 1) / 50.0L)) - std::asin(std::sqrt(b / 50.0L))));
        EXPECT_NEAR(run.counts[b], expected, 8.0 * std::sqrt(expected)) << "bin " << b;
    }
    std::vector<std::int32_t> sorted(run.counts.begin(), run.counts.begin() + 50);
    std::sort(sorted.rbegin(), sorted.rend());
    EXPECT_EQ(std::min(run.counts[0], run.counts[49]), sorted[1]);
    EXPECT_EQ(run.count.maxCount, sorted[0]);
    // The fullest bin lands on row 400 or 399, depending on the rounding of s.
    EXPECT_GE(std::max(run.rows[0].second, run.rows[49].second), 399);
}

TEST(InvariantDensityKernel, StableTwoCycleFillsTwoBins)
{
    const long double lambda = 3.2L;
    const long double root = std::sqrt((lambda + 1.0L) * (lambda - 3.0L));
    const DensityRun run(densityInput(lambda, 0.5L, 10000));
    const std::int32_t high = *densityBin(run.plan, (lambda + 1.0L + root) / (2.0L * lambda));
    const std::int32_t low = *densityBin(run.plan, (lambda + 1.0L - root) / (2.0L * lambda));
    ASSERT_NE(high, low);
    EXPECT_GE(run.counts[high] + run.counts[low], 9950);
    EXPECT_NEAR(run.count.maxCount, 5000, 30);
    for (const auto& [bin, row] : run.rows) {
        if (bin != high && bin != low) {
            EXPECT_LE(row, 2) << "bin " << bin;
        }
    }
}

TEST(InvariantDensityKernel, ScaleIsRoundedToAFloat)
{
    // The fullest bin's row is trunc(maxCount × float(H / maxCount)).
    const struct {
        const char* name;
        std::int32_t height, maxCount, fullestRow;
    } cases[] = {
        {"exact scale", 400, 1, 400},
        {"exact fraction", 401, 2, 401},
        // float(400/3) = 133.33332825 lies below 400/3: row 399 (a double
        // scale would give 400).
        {"scale rounded down", 400, 3, 399},
        // float(0.4) = 0.40000000596 lies above it: row 400.
        {"scale rounded up", 400, 1000, 400},
    };
    for (const auto& c : cases) {
        InvariantDensityPlan plan;
        plan.height = c.height;
        const float scale = densityScale(plan, c.maxCount);
        EXPECT_EQ(densityRow(scale, c.maxCount), c.fullestRow) << c.name;
        EXPECT_EQ(densityRow(scale, 0), 0) << c.name;
    }
}

TEST(InvariantDensityKernel, StopIsTestedAfterEveryStepBeforeCounting)
{
    // λ = 3.2 from 0.5 stays inside [0, 1]: every pass that is not stopped
    // counts one iterate. N = 20: 21 passes.
    const struct {
        const char* name;
        std::int32_t stopAtCall; // 0: never
        DensityOutcome outcome;
        std::int32_t steps;
        std::int64_t counted;
    } cases[] = {
        {"at the first iterate", 1, DensityOutcome::Stopped, 1, 0},
        {"at the fifth iterate", 5, DensityOutcome::Stopped, 5, 4},
        {"at the last iterate", 21, DensityOutcome::Stopped, 21, 20},
        {"never", 0, DensityOutcome::Counted, 21, 21},
    };
    for (const auto& c : cases) {
        const DensityRun run(densityInput(3.2L, 0.5L, 20), c.stopAtCall);
        EXPECT_EQ(run.count.outcome, c.outcome) << c.name;
        EXPECT_EQ(run.steps, c.steps) << c.name;
        EXPECT_EQ(run.stopCalls, c.steps) << c.name;
        EXPECT_EQ(run.counted(), c.counted) << c.name;
    }
}

} // namespace
