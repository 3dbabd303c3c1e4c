// The bifurcation kernel against the closed forms of the logistic map
// x' = λx(1 − x):
// - fixed point x* = 1 − 1/λ, attracting for 1 < λ < 3 with multiplier
//   2 − λ;
// - period 2 for 3 < λ < 1 + √6: x± = ((λ + 1) ± √((λ + 1)(λ − 3))) / (2λ),
//   attracting with multiplier λ²(1 − 2x+)(1 − 2x−) = 4 + 2λ − λ²;
// - period 4 from 1 + √6 ≈ 3.449 and period 8 from about 3.544.
// Rows are exact integers fixed by the conversion rule; iterates are
// measured with clip windows of the stated half-width.
#include "calc/bifurcation/BifurcationKernel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

namespace {

const auto kNeverStop = [] { return false; };

BifurcationInput inputFor(long double lambda)
{
    BifurcationInput input;
    input.lambdaMin = lambda;
    return input;
}

BifurcationInput clippedInput(long double lambda, long double clipFrom, long double clipTo)
{
    BifurcationInput input = inputFor(lambda);
    input.clipFrom = clipFrom;
    input.clipTo = clipTo;
    return input;
}

// The rows one column reports, in order.
std::vector<std::int32_t> columnRows(const BifurcationInput& input, long double lambda)
{
    std::vector<std::int32_t> rows;
    const ColumnResult result = computeBifurcationColumn(
        planBifurcation(input), lambda, [&](std::int32_t row) { rows.push_back(row); }, kNeverStop);
    EXPECT_EQ(result, ColumnResult::Completed);
    return rows;
}

std::set<std::int32_t> distinct(const std::vector<std::int32_t>& rows)
{
    return {rows.begin(), rows.end()};
}

// How many plotted iterates lie within halfWidth of centre.
std::size_t iteratesNear(long double lambda, long double centre, long double halfWidth)
{
    return columnRows(clippedInput(lambda, centre - halfWidth, centre + halfWidth), lambda).size();
}

TEST(BifurcationKernel, DefaultsPlanA200By200UnclippedPicture)
{
    const BifurcationPlan plan = planBifurcation(BifurcationInput{});
    EXPECT_EQ(plan.width, 200);
    EXPECT_EQ(plan.height, 200);
    EXPECT_EQ(plan.variant, ClipVariant::Unclipped);
    EXPECT_EQ(plan.yScale, 200.0L);
}

struct VariantCase {
    const char* name;
    long double clipFrom;
    long double clipTo;
    ClipVariant variant;
    long double yScale;
    std::vector<std::int32_t> rows;
};

TEST(BifurcationKernel, ClipValuesChooseTheVariant)
{
    // λ = 4 from 0.5 runs exactly through 0.5, 1 and 0 (H = 200).
    const VariantCase cases[] = {
        {"0.0 to 1.0 is unclipped", 0.0L, 1.0L, ClipVariant::Unclipped, 200.0L, {100, 200, 0}},
        {"-0.0 equals 0.0", -0.0L, 1.0L, ClipVariant::Unclipped, 200.0L, {100, 200, 0}},
        // 0.5 × 200 / 0.9999 = 100.01; x = 1 lies above clipTo.
        {"0.0 to 0.9999 is clipped", 0.0L, 0.9999L, ClipVariant::Clipped, 200.0L / 0.9999L, {100, 0}},
        {"0.5 to 1.0 is clipped", 0.5L, 1.0L, ClipVariant::Clipped, 400.0L, {0, 200}},
    };
    for (const VariantCase& c : cases) {
        BifurcationInput input = clippedInput(4.0L, c.clipFrom, c.clipTo);
        input.transientIterations = 0;
        input.plotIterations = 3;
        const BifurcationPlan plan = planBifurcation(input);
        EXPECT_EQ(plan.variant, c.variant) << c.name;
        EXPECT_EQ(plan.yScale, c.yScale) << c.name;
        EXPECT_EQ(columnRows(input, 4.0L), c.rows) << c.name;
    }
}

TEST(BifurcationKernel, ConvergesToTheFixedPointBelowThree)
{
    // Multiplier |2 − λ| ≤ 0.8, so 200 transient steps leave an error far
    // below 1e-15: all 200 plotted iterates lie within 1e-15 of 1 − 1/λ.
    for (long double lambda : {1.5L, 2.5L, 2.8L}) {
        EXPECT_EQ(iteratesNear(lambda, 1.0L - 1.0L / lambda, 1e-15L), 200u) << "lambda " << lambda;
    }
}

TEST(BifurcationKernel, LambdaTwoStaysExactlyAtOneHalf)
{
    // (2 × 0.5) × (1 − 0.5) = 0.5 exactly: a zero-width window catches every
    // iterate, and the first column of a diagram from 2.0 is row 100 alone.
    EXPECT_EQ(iteratesNear(2.0L, 0.5L, 0.0L), 200u);
    BifurcationInput input = inputFor(2.0L);
    input.lambdaStep = (4.0L - 2.0L) / 200.0L;
    EXPECT_EQ(distinct(columnRows(input, 2.0L)), std::set<std::int32_t>{100});
}

TEST(BifurcationKernel, SettlesOnThePeriodTwoOrbitAboveThree)
{
    // λ = 3.2: multiplier 4 + 6.4 − 10.24 = 0.16; the two points alternate,
    // each taking half of the 200 plotted iterates, within 1e-12.
    const long double lambda = 3.2L;
    const long double root = std::sqrt((lambda + 1.0L) * (lambda - 3.0L));
    const long double upper = ((lambda + 1.0L) + root) / (2.0L * lambda);
    const long double lower = ((lambda + 1.0L) - root) / (2.0L * lambda);
    EXPECT_EQ(iteratesNear(lambda, upper, 1e-12L), 100u);
    EXPECT_EQ(iteratesNear(lambda, lower, 1e-12L), 100u);
}

TEST(BifurcationKernel, PeriodDoublesOnTheWayToChaos)
{
    // Distinct rows of a settled column at a resolution of 1e-5 in x (no
    // point of these orbits lies on a row boundary).
    const struct {
        long double lambda;
        std::size_t period;
    } cases[] = {{2.8L, 1}, {3.2L, 2}, {3.4L, 2}, {3.5L, 4}, {3.55L, 8}};
    for (const auto& c : cases) {
        BifurcationInput input = inputFor(c.lambda);
        input.resolutionY = 100000;
        input.transientIterations = 1000;
        EXPECT_EQ(distinct(columnRows(input, c.lambda)).size(), c.period) << "lambda " << c.lambda;
    }
}

TEST(BifurcationKernel, DefaultDiagramColumns)
{
    const BifurcationPlan plan = planBifurcation(BifurcationInput{});
    std::vector<long double> lambdas;
    std::vector<std::set<std::int32_t>> rows;
    const ColumnResult result = forEachBifurcationColumn(plan, [&](std::int32_t c, long double lambda) {
        lambdas.push_back(lambda);
        rows.emplace_back();
        return computeBifurcationColumn(
            plan, lambda, [&](std::int32_t row) { rows.back().insert(row); }, kNeverStop);
    });
    EXPECT_EQ(result, ColumnResult::Completed);
    ASSERT_EQ(lambdas.size(), 200u);
    EXPECT_LE(std::fabs(lambdas.back() - 3.985L), 1e-15L);
    // The period doubling at λ = 3 lies between columns 133 and 134.
    EXPECT_LT(lambdas[133], 3.0L);
    EXPECT_GT(lambdas[134], 3.0L);
    for (std::size_t c = 0; c < lambdas.size(); ++c) {
        // 0 < x < 1 for λ < 4, so every row lies in the picture.
        ASSERT_FALSE(rows[c].empty()) << "column " << c;
        EXPECT_GE(*rows[c].begin(), 0) << "column " << c;
        EXPECT_LT(*rows[c].rbegin(), 200) << "column " << c;
        const long double lambda = lambdas[c];
        if (lambda < 1.3L || lambda > 2.7L) {
            continue;
        }
        // Well inside the stable range the column is one point, at
        // trunc(200 × x*); where 200 × x* is within 1e-12 of an integer the
        // orbit's last-bit rounding may land on either neighbour.
        const long double exact = 200.0L * (1.0L - 1.0L / lambda);
        const long double nearest = std::round(exact);
        std::set<std::set<std::int32_t>> accepted{{static_cast<std::int32_t>(std::trunc(exact))}};
        if (std::fabs(exact - nearest) < 1e-12L) {
            accepted.insert({static_cast<std::int32_t>(nearest) - 1});
            accepted.insert({static_cast<std::int32_t>(nearest)});
        }
        EXPECT_TRUE(accepted.count(rows[c]) == 1) << "column " << c << " lambda " << lambda;
    }
}

struct ClipCase {
    const char* name;
    long double lambda;
    long double clipFrom;
    long double clipTo;
    std::int32_t transient;
    std::int32_t plot;
    std::vector<std::int32_t> rows;
};

TEST(BifurcationKernel, ClippedRowsCountFromClipFrom)
{
    // λ = 3 from 0.5 runs exactly through 0.75 and 0.5625 (H = 200).
    const ClipCase cases[] = {
        {"0.75 in 0.5 to 1.0 is row 100", 3.0L, 0.5L, 1.0L, 1, 1, {100}},
        {"clipFrom is row 0, 0.5625 row 25", 3.0L, 0.5L, 1.0L, 0, 3, {0, 100, 25}},
        {"x equal to clipTo is row H", 3.0L, 0.5L, 0.75L, 1, 1, {200}},
        {"fixed point 1/3 lies below the window", 1.5L, 0.5L, 1.0L, 200, 200, {}},
    };
    for (const ClipCase& c : cases) {
        BifurcationInput input = clippedInput(c.lambda, c.clipFrom, c.clipTo);
        input.transientIterations = c.transient;
        input.plotIterations = c.plot;
        EXPECT_EQ(columnRows(input, c.lambda), c.rows) << c.name;
    }
    // The period-4 orbit at λ = 3.5 has one point, about 0.383, below 0.5:
    // a quarter of the plotted iterates are skipped.
    EXPECT_EQ(columnRows(clippedInput(3.5L, 0.5L, 1.0L), 3.5L).size(), 150u);
}

struct StopCase {
    const char* name;
    std::int32_t transient;
    std::int32_t plot;
    std::int32_t stopAtCall; // 0: never
    ColumnResult result;
    std::int32_t calls;
    std::size_t rows;
};

TEST(BifurcationKernel, StopTakesEffectAfterTheCurrentStep)
{
    const StopCase cases[] = {
        {"first transient step", 200, 200, 1, ColumnResult::Stopped, 1, 0},
        {"last transient step", 200, 200, 200, ColumnResult::Stopped, 200, 0},
        {"first plotted step", 200, 200, 201, ColumnResult::Stopped, 201, 1},
        {"last plotted step", 200, 200, 400, ColumnResult::Stopped, 400, 200},
        {"no stop", 200, 200, 0, ColumnResult::Completed, 400, 200},
        {"no steps, no test", 0, 0, 1, ColumnResult::Completed, 0, 0},
    };
    for (const StopCase& c : cases) {
        BifurcationInput input = inputFor(2.5L);
        input.transientIterations = c.transient;
        input.plotIterations = c.plot;
        std::int32_t calls = 0;
        std::size_t rows = 0;
        const ColumnResult result = computeBifurcationColumn(
            planBifurcation(input), 2.5L, [&](std::int32_t) { ++rows; },
            [&] { return ++calls == c.stopAtCall; });
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(calls, c.calls) << c.name;
        EXPECT_EQ(rows, c.rows) << c.name;
    }
}

TEST(BifurcationKernel, ColumnsIncludeLambdaMax)
{
    // Quarters add up exactly: 3.0, 3.25, 3.5, 3.75 and 4.0 itself, a fifth
    // column at x = W beyond the 4-column picture.
    BifurcationInput input = inputFor(3.0L);
    input.lambdaStep = 0.25L;
    const BifurcationPlan plan = planBifurcation(input);
    std::vector<long double> lambdas;
    forEachBifurcationColumn(plan, [&](std::int32_t, long double lambda) {
        lambdas.push_back(lambda);
        return ColumnResult::Completed;
    });
    EXPECT_EQ(plan.width, 4);
    EXPECT_EQ(lambdas, (std::vector<long double>{3.0L, 3.25L, 3.5L, 3.75L, 4.0L}));
}

TEST(BifurcationKernel, StopEndsTheDiagramInTheCurrentColumn)
{
    // 400 steps per column: the 1000th lies in the transient of column 2.
    const BifurcationPlan plan = planBifurcation(BifurcationInput{});
    std::int32_t steps = 0;
    std::int32_t columns = 0;
    const ColumnResult result = forEachBifurcationColumn(plan, [&](std::int32_t, long double lambda) {
        ++columns;
        return computeBifurcationColumn(
            plan, lambda, [](std::int32_t) {}, [&] { return ++steps == 1000; });
    });
    EXPECT_EQ(result, ColumnResult::Stopped);
    EXPECT_EQ(columns, 3);
    EXPECT_EQ(steps, 1000);
}

// The written loop for one column, independent of the kernel's loops: x
// from 0.5, the transient, then each plotted iterate's row (within the
// clip when clipped) before its step.
std::vector<std::int32_t> writtenColumn(const BifurcationPlan& plan, long double lambda)
{
    long double x = 0.5L;
    for (std::int32_t i = 0; i < plan.input.transientIterations; ++i)
        x = (lambda * x) * (1.0L - x);
    std::vector<std::int32_t> rows;
    for (std::int32_t i = 0; i < plan.input.plotIterations; ++i) {
        if (plan.variant == ClipVariant::Unclipped)
            rows.push_back(toPixel(x * plan.yScale));
        else if (plan.input.clipFrom <= x && x <= plan.input.clipTo)
            rows.push_back(toPixel((x - plan.input.clipFrom) * plan.yScale));
        x = (lambda * x) * (1.0L - x);
    }
    return rows;
}

// One group's rows, lane by lane.
struct GroupRows {
    BifurcationGroupResult results;
    std::vector<std::vector<std::int32_t>> rows;
};

template <typename StopFn>
GroupRows groupRows(const BifurcationPlan& plan, const std::vector<long double>& lambdas, StopFn&& stop)
{
    GroupRows group{{}, std::vector<std::vector<std::int32_t>>(kBifurcationLanes)};
    group.results = computeBifurcationGroup(
        plan, lambdas, [&](std::size_t lane, std::int32_t row) { group.rows.at(lane).push_back(row); }, stop);
    return group;
}

struct GroupCase {
    const char* name;
    BifurcationInput input;
    std::vector<long double> lambdas;
};

// Groups of columns against the written loop, for every sink:
// stable, periodic and chaotic orbits side by side; λ = 4 runs through
// exactly 1 and 0 (rows H and 0, and x = clipTo); 2000-row pictures put
// the rows on fine boundaries; groups of 1 to 4 columns. The unclipped
// lanes plot in blocks of kPlotBlockSteps: runs of several blocks with
// a short last one, and orbits that leave [0, 1] for −∞ or overflow the
// 64-bit truncation (row 0), meet the block's conversion on every path.
std::vector<GroupCase> groupCases()
{
    const BifurcationInput wide{.resolutionY = 2000};
    const BifurcationInput clipped{.clipFrom = 0.3L, .clipTo = 0.9L, .resolutionY = 997};
    const BifurcationInput exact{.clipFrom = 0.5L, .clipTo = 1.0L, .transientIterations = 0, .plotIterations = 4};
    const BifurcationInput plotOnly{.transientIterations = 0, .plotIterations = 500};
    const BifurcationInput transientOnly{.transientIterations = 300, .plotIterations = 0};
    const BifurcationInput blocks{.transientIterations = 7,
                                  .plotIterations = 3 * kPlotBlockSteps + 5,
                                  .resolutionY = 10000};
    const BifurcationInput oneBlock{.transientIterations = 0, .plotIterations = kPlotBlockSteps, .resolutionY = 333};
    const BifurcationInput oneStep{.transientIterations = 1, .plotIterations = 1, .resolutionY = 1};
    const BifurcationInput escaping{.transientIterations = 0, .plotIterations = 40, .resolutionY = 7};
    return {
        {"four unclipped lanes", wide, {2.9L, 3.2L, 3.56L, 3.99L}},
        {"four clipped lanes", clipped, {3.3L, 3.5L, 3.7L, 3.8284L}},
        {"three lanes, one single in the last pair", wide, {3.6L, 3.7L, 3.8L}},
        {"three clipped lanes", clipped, {3.6L, 3.7L, 3.8L}},
        {"two lanes", wide, {1.0L, 4.0L}},
        {"one lane", clipped, {3.9L}},
        {"exact values on the clip bounds", exact, {4.0L, 3.0L, 2.0L, 4.0L}},
        {"no transient", plotOnly, {3.7L, 3.71L, 3.72L, 3.73L}},
        {"nothing plotted", transientOnly, {3.7L, 3.8L}},
        {"several blocks, a short last one", blocks, {3.57L, 3.6786L, 3.86L, 4.0L}},
        {"several blocks, one lane", blocks, {3.99999L}},
        {"exactly one block", oneBlock, {3.5L, 3.83L, 3.9L}},
        {"one plotted step of one row", oneStep, {2.5L, 4.0L}},
        {"orbits leaving for infinity", escaping, {4.5L, -1.5L, 1.0e30L, -4.0e300L}},
    };
}

TEST(BifurcationKernel, GroupsGiveTheRowsOfTheWrittenLoop)
{
    for (const GroupCase& c : groupCases()) {
        const BifurcationPlan plan = planBifurcation(c.input);
        const GroupRows group = groupRows(plan, c.lambdas, kNeverStop);
        for (std::size_t lane = 0; lane < c.lambdas.size(); ++lane) {
            EXPECT_EQ(group.results[lane], ColumnResult::Completed) << c.name << ", lane " << lane;
            EXPECT_EQ(group.rows[lane], writtenColumn(plan, c.lambdas[lane])) << c.name << ", lane " << lane;
        }
        for (std::size_t lane = c.lambdas.size(); lane < kBifurcationLanes; ++lane)
            EXPECT_TRUE(group.rows[lane].empty()) << c.name << ": spare lane " << lane << " reported rows";
    }
}

struct GroupStopCase {
    const char* name;
    std::size_t columns;
    std::int32_t stopAtCall;
    std::vector<ColumnResult> results;
    std::vector<std::size_t> rows; // per lane
};

// Runs each case on the plan and checks where the stop left every lane.
void expectGroupStops(const BifurcationPlan& plan, const std::vector<GroupStopCase>& cases)
{
    const std::vector<long double> all{3.6L, 3.7L, 3.8L, 3.9L};
    for (const GroupStopCase& c : cases) {
        const std::vector<long double> lambdas(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(c.columns));
        std::int32_t calls = 0;
        const GroupRows group = groupRows(plan, lambdas, [&] { return ++calls == c.stopAtCall; });
        if (c.stopAtCall != 0) {
            EXPECT_EQ(calls, c.stopAtCall) << c.name << ": the group ran on after the stop";
        }
        for (std::size_t lane = 0; lane < c.columns; ++lane) {
            EXPECT_EQ(group.results[lane], c.results[lane]) << c.name << ", lane " << lane;
            ASSERT_EQ(group.rows[lane].size(), c.rows[lane]) << c.name << ", lane " << lane;
            // What a stopped lane reported is the start of its column.
            const std::vector<std::int32_t> full = writtenColumn(plan, lambdas[lane]);
            EXPECT_TRUE(std::equal(group.rows[lane].begin(), group.rows[lane].end(), full.begin()))
                << c.name << ", lane " << lane;
        }
        for (std::size_t lane = c.columns; lane < kBifurcationLanes; ++lane)
            EXPECT_TRUE(group.rows[lane].empty()) << c.name << ": spare lane " << lane << " reported rows";
    }
}

constexpr auto S = ColumnResult::Stopped;
constexpr auto C = ColumnResult::Completed;

TEST(BifurcationKernel, StopEndsTheUnclippedGroupAtTheStep)
{
    // T = 10 transient and P = 2 blocks + 88 plotted steps: calls 1 … 10
    // follow the transient steps of all lanes, then one call follows each
    // plotted step of all lanes together, across the blocks.
    constexpr std::int32_t P = 2 * kPlotBlockSteps + 88;
    constexpr auto B = static_cast<std::size_t>(kPlotBlockSteps);
    const std::vector<GroupStopCase> cases = {
        {"first transient step", 4, 1, {S, S, S, S}, {0, 0, 0, 0}},
        {"last transient step", 4, 10, {S, S, S, S}, {0, 0, 0, 0}},
        {"first plotted step", 4, 11, {S, S, S, S}, {1, 1, 1, 1}},
        {"last step of the first block", 4, 10 + kPlotBlockSteps, {S, S, S, S}, {B, B, B, B}},
        {"first step of the second block", 4, 11 + kPlotBlockSteps, {S, S, S, S}, {B + 1, B + 1, B + 1, B + 1}},
        {"last plotted step", 4, 10 + P, {S, S, S, S}, {P, P, P, P}},
        {"three lanes", 3, 40, {S, S, S}, {30, 30, 30}},
        {"one lane in the last block", 1, 10 + P - 1, {S}, {P - 1}},
        {"no stop", 3, 0, {C, C, C}, {P, P, P}},
    };
    expectGroupStops(planBifurcation(BifurcationInput{.transientIterations = 10, .plotIterations = P}), cases);
}

TEST(BifurcationKernel, StopEndsTheClippedGroupAtTheStep)
{
    // T = 10 transient and P = 20 plotted steps: calls 1 … 10 follow the
    // transient steps of all lanes, then each pair of lanes makes 20 calls.
    // The clip holds every iterate of these lambdas, so each step is a row.
    const std::vector<GroupStopCase> cases = {
        {"first transient step", 4, 1, {S, S, S, S}, {0, 0, 0, 0}},
        {"last transient step", 4, 10, {S, S, S, S}, {0, 0, 0, 0}},
        {"first plotted step of the first pair", 4, 11, {S, S, S, S}, {1, 1, 0, 0}},
        {"last plotted step of the first pair", 4, 30, {S, S, S, S}, {20, 20, 0, 0}},
        {"first plotted step of the second pair", 4, 31, {C, C, S, S}, {20, 20, 1, 1}},
        {"single last lane", 3, 35, {C, C, S}, {20, 20, 5}},
        {"no stop", 3, 0, {C, C, C}, {20, 20, 20}},
    };
    expectGroupStops(
        planBifurcation(
            BifurcationInput{.clipFrom = 0.0L, .clipTo = 0.99L, .transientIterations = 10, .plotIterations = 20}),
        cases);
}

// One group's pel columns, `height` bytes a lane for all four lanes, with
// the stop flag holding FLAG throughout.
struct GroupPels {
    BifurcationGroupResult results;
    std::vector<std::uint8_t> pels;
};

GroupPels groupPels(const BifurcationPlan& plan, const std::vector<long double>& lambdas, std::int32_t flag)
{
    const auto height = static_cast<std::size_t>(plan.height);
    GroupPels group{{}, std::vector<std::uint8_t>(kBifurcationLanes * height, 0)};
    const std::atomic<std::int32_t> stopFlag{flag};
    group.results = computeBifurcationGroupPels(
        plan, lambdas, BifurcationPelColumns{group.pels.data(), height, plan.height}, stopFlag);
    return group;
}

// The column the first `steps` rows of the written loop give: 1 for each
// row inside the picture.
std::vector<std::uint8_t> writtenPels(const BifurcationPlan& plan, long double lambda, std::size_t steps)
{
    const std::vector<std::int32_t> rows = writtenColumn(plan, lambda);
    std::vector<std::uint8_t> pels(static_cast<std::size_t>(plan.height), 0);
    for (std::size_t i = 0; i < std::min(steps, rows.size()); ++i) {
        if (rows[i] >= 0 && rows[i] < plan.height)
            pels[static_cast<std::size_t>(rows[i])] = 1;
    }
    return pels;
}

std::vector<std::uint8_t> laneOf(const GroupPels& group, std::size_t lane, std::int32_t height)
{
    const auto begin = group.pels.begin() + static_cast<std::ptrdiff_t>(lane * static_cast<std::size_t>(height));
    return {begin, begin + height};
}

TEST(BifurcationKernel, PelColumnsHoldTheRowsOfTheWrittenLoop)
{
    // The cases of the row sink; the unclipped ones run the loop that sets
    // the pels a few steps behind its arithmetic, and every run ends with
    // those steps still to set.
    for (const GroupCase& c : groupCases()) {
        const BifurcationPlan plan = planBifurcation(c.input);
        const GroupPels group = groupPels(plan, c.lambdas, 0);
        const std::vector<std::uint8_t> none(static_cast<std::size_t>(plan.height), 0);
        for (std::size_t lane = 0; lane < kBifurcationLanes; ++lane) {
            if (lane < c.lambdas.size()) {
                EXPECT_EQ(group.results[lane], ColumnResult::Completed) << c.name << ", lane " << lane;
                EXPECT_EQ(laneOf(group, lane, plan.height), writtenPels(plan, c.lambdas[lane], SIZE_MAX))
                    << c.name << ", lane " << lane;
            } else {
                EXPECT_EQ(laneOf(group, lane, plan.height), none) << c.name << ": spare lane " << lane << " set pels";
            }
        }
    }
}

struct PelStopCase {
    const char* name;
    BifurcationInput input;
    std::int32_t flag;
    std::size_t columns;
    std::vector<ColumnResult> results;
    std::vector<std::size_t> steps; // plotted steps whose rows each lane holds
};

TEST(BifurcationKernel, PelColumnsStopAfterTheStepThatSawTheFlag)
{
    // A flag already set stops after the first step of the first loop: the
    // transient's (no pels), or the first plotted step of all unclipped
    // lanes, or of the first pair of clipped lanes.
    constexpr std::int32_t height = 2000;
    const BifurcationInput transient{.transientIterations = 10, .plotIterations = 20, .resolutionY = height};
    const BifurcationInput plotted{.transientIterations = 0, .plotIterations = 20, .resolutionY = height};
    const BifurcationInput single{.transientIterations = 0, .plotIterations = 1, .resolutionY = height};
    const BifurcationInput clipped{.clipFrom = 0.0L,
                                   .clipTo = 0.99L,
                                   .transientIterations = 0,
                                   .plotIterations = 20,
                                   .resolutionY = height};
    const PelStopCase cases[] = {
        {"in the transient", transient, 1, 4, {S, S, S, S}, {0, 0, 0, 0}},
        {"first plotted step", plotted, 1, 4, {S, S, S, S}, {1, 1, 1, 1}},
        {"first plotted step, two lanes", plotted, 1, 2, {S, S}, {1, 1}},
        {"the only plotted step", single, 1, 3, {S, S, S}, {1, 1, 1}},
        {"clipped, first step of the first pair", clipped, 1, 4, {S, S, S, S}, {1, 1, 0, 0}},
        {"flag not 1", plotted, 2, 3, {C, C, C}, {20, 20, 20}},
    };
    const std::vector<long double> all{3.6L, 3.7L, 3.8L, 3.9L};
    for (const PelStopCase& c : cases) {
        const BifurcationPlan plan = planBifurcation(c.input);
        const std::vector<long double> lambdas(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(c.columns));
        const GroupPels group = groupPels(plan, lambdas, c.flag);
        for (std::size_t lane = 0; lane < c.columns; ++lane) {
            EXPECT_EQ(group.results[lane], c.results[lane]) << c.name << ", lane " << lane;
            EXPECT_EQ(laneOf(group, lane, height), writtenPels(plan, lambdas[lane], c.steps[lane]))
                << c.name << ", lane " << lane;
        }
    }
}

} // namespace
