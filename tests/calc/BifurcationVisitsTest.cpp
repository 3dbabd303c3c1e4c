// The visit counts of the shaded diagram against a count made here from
// the map itself: the same orbit from x = 0.5, the same lambdas by repeated
// addition, the same rows (x − clipFrom) × H / (clipTo − clipFrom)
// truncated, each pel counted as often as the orbit came to it. The counts
// must agree exactly; their visited pels are the one-bit picture's.
#include "calc/bifurcation/BifurcationVisits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace {

// width is the picture width each case expects. It is written out by hand so that the tests check
// the plan's own width against it, not against itself.
struct VisitCase {
    const char* name;
    BifurcationInput input;
    std::int32_t width;
};

// The step is the range divided by the width, so 3.4 to 4.0 in 50 columns steps by 0.012. Adding
// it up width times arrives at about lambdaMax, one column past the picture, and the code that
// walks the lambdas has to cut that column off.
BifurcationInput diagram(long double lambdaMin, long double lambdaMax, std::int32_t width, std::int32_t height,
                         std::int32_t transient, std::int32_t plotted, long double clipFrom = 0.0L,
                         long double clipTo = 1.0L)
{
    return BifurcationInput{.lambdaMin = lambdaMin,
                            .lambdaMax = lambdaMax,
                            .lambdaStep = (lambdaMax - lambdaMin) / width,
                            .clipFrom = clipFrom,
                            .clipTo = clipTo,
                            .transientIterations = transient,
                            .plotIterations = plotted,
                            .resolutionY = height};
}

const VisitCase kCases[] = {
    {"Defaults", BifurcationInput{}, 200},
    {"ChaoticBand", diagram(3.6L, 4.0L, 60, 90, 50, 3000), 60},
    {"FixedPointsPileUp", diagram(1.5L, 2.9L, 20, 40, 500, 4000), 20},
    {"Clipped", diagram(3.4L, 4.0L, 50, 70, 100, 2000, 0.3L, 0.7L), 50},
    {"OneRow", diagram(2.0L, 4.0L, 30, 1, 10, 100), 30},
};

// The counts as the definition gives them, column-major like the kernel's.
std::vector<std::uint32_t> referenceCounts(const BifurcationInput& in, std::int32_t width)
{
    const std::int32_t height = in.resolutionY;
    const bool clipped = !(in.clipFrom == 0.0L && in.clipTo == 1.0L);
    // The scale is rounded once here and then multiplied in, for example 70 / 0.4 = 175 rows per
    // unit of x. Dividing afresh for each iterate could round differently and move a value across
    // a row boundary.
    const long double scale = clipped ? height / (in.clipTo - in.clipFrom) : static_cast<long double>(height);
    std::vector<std::uint32_t> counts(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    long double lambda = in.lambdaMin;
    // Both bounds matter: rounding in the running sum decides whether lambdaMax itself is reached,
    // and the width test drops that extra column. Computing lambdaMin + column * step instead
    // would round differently, and a chaotic orbit turns a last-bit difference into different
    // rows.
    for (std::int32_t column = 0; lambda <= in.lambdaMax && column < width; ++column, lambda += in.lambdaStep) {
        long double x = 0.5L;
        for (std::int32_t i = 0; i < in.transientIterations; ++i)
            x = (lambda * x) * (1.0L - x);
        // The iterate is counted before it is stepped, so with no transient the first one counted
        // is 0.5 itself.
        for (std::int32_t i = 0; i < in.plotIterations; ++i) {
            if (!clipped || (in.clipFrom <= x && x <= in.clipTo)) {
                const long double y = clipped ? (x - in.clipFrom) * scale : x * scale;
                const auto row = static_cast<std::int64_t>(y);
                // The clip test admits x equal to clipTo, which scales to about row H, one past
                // the last row, so the row needs its own bound check.
                if (row >= 0 && row < height)
                    ++counts[static_cast<std::size_t>(column) * static_cast<std::size_t>(height) +
                             static_cast<std::size_t>(row)];
            }
            x = (lambda * x) * (1.0L - x);
        }
    }
    return counts;
}

// The one-bit picture's pels as the window computes them, four columns at
// a time.
std::vector<std::uint8_t> oneBitPels(const BifurcationPlan& plan)
{
    const std::vector<long double> lambdas =
        lambdaColumns(plan.input.lambdaMin, plan.input.lambdaMax, plan.input.lambdaStep, LambdaBound::AtOrBelowMax);
    const auto height = static_cast<std::size_t>(plan.height);
    // Each group is given room for all its lanes, even when fewer lambdas remain. With 201 lambdas
    // and four lanes, the last group starts at column 200 and its lanes end at 204, within the 205
    // columns allocated.
    std::vector<std::uint8_t> pels((lambdas.size() + kBifurcationLanes) * height, 0);
    const std::atomic<std::int32_t> never{0};
    for (std::size_t first = 0; first < lambdas.size(); first += kBifurcationLanes) {
        const std::size_t count = std::min(kBifurcationLanes, lambdas.size() - first);
        computeBifurcationGroupPels(plan, std::span<const long double>(lambdas.data() + first, count),
                                    BifurcationPelColumns{pels.data() + first * height, height, plan.height}, never);
    }
    // Columns are stored one after another, so shortening the vector removes whole columns: the
    // spare lanes and a possible one at lambdaMax.
    pels.resize(static_cast<std::size_t>(plan.width) * height);
    return pels;
}

class BifurcationVisitsTest : public ::testing::TestWithParam<VisitCase> {};

TEST_P(BifurcationVisitsTest, CountsMatchTheOrbit)
{
    const VisitCase& c = GetParam();
    const BifurcationPlan plan = planBifurcation(c.input);
    ASSERT_EQ(plan.width, c.width);
    const BifurcationVisits visits = countBifurcationVisits(plan);
    ASSERT_EQ(visits.width, c.width);
    ASSERT_EQ(visits.height, c.input.resolutionY);
    const std::vector<std::uint32_t> expected = referenceCounts(c.input, c.width);
    ASSERT_EQ(visits.counts.size(), expected.size());
    // The sizes were asserted equal above, so the index is valid in both vectors. A fatal
    // assertion reports the first differing pel and ends the case.
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(visits.counts[i], expected[i]) << "column " << i / visits.height << " row " << i % visits.height;
}

TEST_P(BifurcationVisitsTest, VisitedPelsAreTheOneBitPicture)
{
    const BifurcationPlan plan = planBifurcation(GetParam().input);
    const BifurcationVisits visits = countBifurcationVisits(plan);
    const std::vector<std::uint8_t> pels = oneBitPels(plan);
    ASSERT_EQ(pels.size(), visits.counts.size());
    for (std::size_t i = 0; i < pels.size(); ++i)
        ASSERT_EQ(visits.counts[i] != 0, pels[i] == 1)
            << "column " << i / visits.height << " row " << i % visits.height;
}

// GoogleTest builds the test names from these strings, so each must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Records, BifurcationVisitsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Unclipped, every iterate of [0, 1) lands in the picture: a column's
// counts add up to the plotted iterations, and a fixed point takes them
// all in one pel.
TEST(BifurcationVisits, UnclippedColumnsHoldEveryIterate)
{
    const BifurcationPlan plan = planBifurcation(diagram(1.5L, 2.9L, 20, 40, 500, 4000));
    const BifurcationVisits visits = countBifurcationVisits(plan);
    for (std::int32_t x = 0; x < visits.width; ++x) {
        std::uint64_t sum = 0;
        for (std::int32_t y = 0; y < visits.height; ++y)
            sum += visits.at(x, y);
        EXPECT_EQ(sum, 4000u) << "column " << x;
    }
    // A maximum of 4000 means that some pel took a whole column. At lambda 1.5 the orbit rests at
    // 1/3, row trunc(40 / 3) = 13.
    EXPECT_EQ(visits.most(), 4000u);
}

TEST(BifurcationVisits, StopEndsTheColumn)
{
    const BifurcationPlan plan = planBifurcation(diagram(3.9L, 4.0L, 1, 10, 0, 100));
    std::vector<std::uint32_t> column(10, 0);
    int steps = 0;
    // With no transient, the fifth call follows the fifth plotted iterate. The orbit 0.5, 0.975,
    // 0.095, 0.335, 0.869 falls in rows 5, 9, 0, 3 and 8, all inside the picture, so the counts
    // add up to 5.
    const ColumnResult result = countColumnVisits(plan, 3.9L, column, [&steps] { return ++steps == 5; });
    EXPECT_EQ(result, ColumnResult::Stopped);
    std::uint32_t sum = 0;
    for (std::uint32_t count : column)
        sum += count;
    EXPECT_EQ(sum, 5u);
}

struct GreyCase {
    std::uint32_t visits;
    std::uint32_t most;
    std::uint8_t grey;
};

// Exact levels: log(visits) / log(most) is 0, 1/4, 1/2, 3/4 or 1 here.
TEST(DensityGrey, LevelsFollowTheLogarithm)
{
    // Visited pels run from 200 down to 0 as 200 × (1 − ratio): 2 of 16 has ratio 1/4 and gives
    // 150. Unvisited pels are 255, apart from that scale. When most is 1 the ratio would be 0 / 0,
    // and the expected level is 0; visits above most also give 0.
    const GreyCase cases[] = {
        {0, 0, 255},    {0, 100, 255}, {1, 1, 0},    {7, 7, 0},    {9, 7, 0},   {1, 100, 200},
        {10, 100, 100}, {100, 100, 0}, {2, 16, 150}, {4, 16, 100}, {8, 16, 50}, {1, 4000, 200},
    };
    for (const GreyCase& c : cases)
        EXPECT_EQ(densityGrey(c.visits, c.most), c.grey) << c.visits << " of " << c.most;
}

TEST(DensityGrey, DarkerWithEveryVisit)
{
    // Neighbouring counts may share a grey, since 1000 counts map to at most 201 levels, so only
    // the step from unvisited to one visit must be strict.
    for (std::uint32_t v = 1; v < 1000; ++v)
        EXPECT_GE(densityGrey(v, 1000), densityGrey(v + 1, 1000)) << v;
    EXPECT_LT(densityGrey(1, 1000), densityGrey(0, 1000));
}

} // namespace
