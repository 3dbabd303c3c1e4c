// The progress counter and the choice of its reporting interval. Expected
// percentages are exact: for the widths used, k × 100 / W is never within
// 0.01 of an integer it does not equal, so float accumulation cannot move a
// truncated value.
#include "calc/common/ProgressCounter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// The percentages posted over `steps` steps, next() at the top of each.
std::vector<std::int32_t> postedPercentages(std::int32_t steps, std::int32_t postEvery)
{
    ProgressCounter counter(steps, postEvery);
    std::vector<std::int32_t> posted;
    for (std::int32_t i = 0; i < steps; ++i) {
        std::int32_t percent = -1;
        if (counter.next(percent)) {
            posted.push_back(percent);
        }
        counter.advance();
    }
    return posted;
}

std::vector<std::int32_t> range(std::int32_t first, std::int32_t last, std::int32_t by)
{
    std::vector<std::int32_t> values;
    for (std::int32_t v = first; v <= last; v += by) {
        values.push_back(v);
    }
    return values;
}

struct ProgressCase {
    const char* name;
    std::int32_t steps;
    std::int32_t postEvery;
    std::vector<std::int32_t> posted;
};

TEST(ProgressCounter, PostsEachDueMultipleOnce)
{
    const ProgressCase cases[] = {
        // 0.5 % per column: 0 %, 5 %, ... 95 %; 100 % is never reached at
        // the top of a column.
        {"default diagram width", 200, kPostEveryFivePercent, range(0, 95, 5)},
        // 0.25 % per column: every percent from 0 to 99, each once.
        {"every percent", 400, kPostEveryPercent, range(0, 99, 1)},
        // 100 / 7 = 14.29 %: 0, 14, 28, 42, 57, 71, 85.
        {"seven columns skip most multiples", 7, kPostEveryFivePercent, {0, 85}},
        // 100 / 13 = 7.69 %: 0, 7, 15, 23, 30, 38, 46, 53, 61, 69, 76, 84, 92.
        {"thirteen columns", 13, kPostEveryFivePercent, {0, 15, 30}},
        {"a single column", 1, kPostEveryFivePercent, {0}},
    };
    for (const ProgressCase& c : cases) {
        EXPECT_EQ(postedPercentages(c.steps, c.postEvery), c.posted) << c.name;
    }
}

TEST(ProgressCounter, NoStepsLeavesTheTruncationDefined)
{
    // A zero-width picture still computes a column when lambdaMin equals
    // lambdaMax; its step is infinite and an infinite percentage reads as 0,
    // which was already posted.
    ProgressCounter counter(0, kPostEveryFivePercent);
    std::int32_t percent = -1;
    EXPECT_TRUE(counter.next(percent));
    EXPECT_EQ(percent, 0);
    counter.advance();
    EXPECT_FALSE(counter.next(percent));
}

struct IntervalCase {
    const char* name;
    std::int32_t width;
    std::int32_t transient;
    std::int32_t plot;
    std::int32_t postEvery;
};

TEST(ProgressCounter, IntervalSwitchesAboveFiveMillionIterations)
{
    const IntervalCase cases[] = {
        {"defaults: 80000 iterations", 200, 200, 200, 5},
        {"exactly 5000000", 200, 12500, 12500, 5},
        {"one more iteration per lambda", 200, 12500, 12501, 1},
        {"largest dialog values", 9999, 999999, 999999, 1},
        // 2148 × 2000000 wraps to 1032704 as a 32-bit product; the product
        // is formed in floating point, so it counts as large.
        {"product beyond 32 bits", 2148, 1000000, 1000000, 1},
        // The sum wraps as a 32-bit integer: 2^31 - 1 + 1 is -2^31.
        {"sum wraps negative", 200, 2147483647, 1, 5},
    };
    for (const IntervalCase& c : cases) {
        EXPECT_EQ(postEveryFor(c.width, c.transient, c.plot), c.postEvery) << c.name;
    }
}

} // namespace
