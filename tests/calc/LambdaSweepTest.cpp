// Picture width and the sweep over lambda columns by repeated addition.
// Widths and counts are exact; lambdas are compared with the tolerance
// given at each case.
#include "calc/common/LambdaSweep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

struct WidthCase {
    const char* name;
    long double lambdaMin;
    long double lambdaMax;
    long double lambdaStep;
    std::int32_t width;
};

TEST(LambdaSweep, WidthIsTheCeilingOfTheQuotientAsADouble)
{
    const WidthCase cases[] = {
        {"bifurcation defaults", 1.0L, 4.0L, 3.0L / 200.0L, 200},
        {"Liapunov defaults", 1.0L, 4.0L, 3.0L / 400.0L, 400},
        {"zoomed range", 3.5L, 3.6L, (3.6L - 3.5L) / 317.0L, 317},
        // 200 + 2^-55 is exact in extended precision but rounds to 200 as a
        // double, so the ceiling does not add a column.
        {"excess lost in the double", 0.0L, 200.0L + 0x1p-55L, 1.0L, 200},
        {"excess kept by the double", 0.0L, 200.0L + 0x1p-40L, 1.0L, 201},
        {"empty range", 2.0L, 2.0L, 0.01L, 0},
        {"zero step gives an infinite quotient", 1.0L, 4.0L, 0.0L, 0},
        {"zero over zero", 1.0L, 1.0L, 0.0L, 0},
    };
    for (const WidthCase& c : cases) {
        EXPECT_EQ(pictureWidthFor(c.lambdaMin, c.lambdaMax, c.lambdaStep), c.width) << c.name;
    }
}

struct SweepCase {
    const char* name;
    long double lambdaMin;
    long double lambdaMax;
    long double lambdaStep;
    LambdaBound bound;
    std::int32_t columns;
    long double lastLambda;
    long double tolerance;
};

TEST(LambdaSweep, CountsColumnsUntilTheBound)
{
    const SweepCase cases[] = {
        // Quarters are exact: the fifth sum is lambdaMax itself.
        {"exact landing, max included", 0.0L, 1.0L, 0.25L, LambdaBound::AtOrBelowMax, 5, 1.0L, 0.0L},
        {"exact landing, max excluded", 0.0L, 1.0L, 0.25L, LambdaBound::BelowMax, 4, 0.75L, 0.0L},
        // Seven additions of the rounded 1/7 end just below 1: one column
        // more than the width, even below a strict bound.
        {"landing below max", 0.0L, 1.0L, 1.0L / 7.0L, LambdaBound::BelowMax, 8, 1.0L, 1e-18L},
        // 1 + 199 × 0.015 = 3.985; the 200th sum lies above 4.
        {"bifurcation defaults", 1.0L, 4.0L, 3.0L / 200.0L, LambdaBound::AtOrBelowMax, 200, 3.985L,
         1e-15L},
        // The 400th sum of 3/400 lies about 1e-17 below 4, so the default
        // Liapunov picture computes a column at x = 400, outside the bitmap.
        {"Liapunov defaults", 1.0L, 4.0L, 3.0L / 400.0L, LambdaBound::BelowMax, 401, 4.0L, 1e-16L},
    };
    for (const SweepCase& c : cases) {
        std::int32_t columns = 0;
        long double last = std::numeric_limits<long double>::quiet_NaN();
        const ColumnResult result =
            forEachLambda(c.lambdaMin, c.lambdaMax, c.lambdaStep, c.bound, [&](std::int32_t column, long double lambda) {
                EXPECT_EQ(column, columns) << c.name;
                ++columns;
                last = lambda;
                return ColumnResult::Completed;
            });
        EXPECT_EQ(result, ColumnResult::Completed) << c.name;
        EXPECT_EQ(columns, c.columns) << c.name;
        EXPECT_LE(std::fabs(last - c.lastLambda), c.tolerance) << c.name;
        if (c.bound == LambdaBound::BelowMax) {
            EXPECT_LT(last, c.lambdaMax) << c.name;
        }
    }
}

TEST(LambdaSweep, AStoppedColumnEndsTheSweep)
{
    std::int32_t calls = 0;
    const ColumnResult result =
        forEachLambda(1.0L, 4.0L, 0.015L, LambdaBound::AtOrBelowMax, [&](std::int32_t column, long double) {
            ++calls;
            return column == 2 ? ColumnResult::Stopped : ColumnResult::Completed;
        });
    EXPECT_EQ(result, ColumnResult::Stopped);
    EXPECT_EQ(calls, 3);
}

} // namespace

// A step that no longer changes lambda ends the sweep after the column it
// stalls on, instead of repeating that column for ever.
TEST(LambdaSweep, StalledStepEndsTheSweep)
{
    struct Case {
        const char* name;
        long double lambdaMin;
        long double lambdaMax;
        long double step;
        int columns;
    };
    const Case cases[] = {
        {"narrower than one step", 3.999999999999999999L, 4.0L, (4.0L - 3.999999999999999999L) / 200, 1},
        {"zero step", 2.0L, 2.0L, 0.0L, 1},
    };
    for (const Case& c : cases) {
        int columns = 0;
        ColumnResult result = forEachLambda(c.lambdaMin, c.lambdaMax, c.step, LambdaBound::AtOrBelowMax,
                                            [&](std::int32_t, long double) {
                                                ++columns;
                                                return columns > 1000 ? ColumnResult::Stopped
                                                                      : ColumnResult::Completed;
                                            });
        EXPECT_EQ(result, ColumnResult::Completed) << c.name;
        EXPECT_EQ(columns, c.columns) << c.name;
    }
}
