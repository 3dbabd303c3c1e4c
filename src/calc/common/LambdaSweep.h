// The sweep over the lambda columns of a picture: the picture width and the
// driver that advances lambda by repeated addition, shared by the
// calculations that draw one column per lambda.
#pragma once

#include <cstdint>
#include <vector>

// How a column computation ended.
enum class ColumnResult { Completed, Stopped };

// Which lambdas still get a column: the bifurcation diagram includes
// lambdaMax, the Liapunov exponent stops below it.
enum class LambdaBound { AtOrBelowMax, BelowMax };

// W = ceiling of (lambdaMax − lambdaMin) / lambdaStep, the extended quotient
// rounded to a double before the ceiling, converted like a pixel coordinate
// (so a zero step gives 0).
std::int32_t pictureWidthFor(long double lambdaMin, long double lambdaMax, long double lambdaStep);

// Calls column(c, lambda) for c = 0, 1, 2, … with lambda starting at
// lambdaMin and advanced by lambda += lambdaStep (accumulated, never
// recomputed) while it stays within the bound. Ends early, returning
// Stopped, as soon as a column returns Stopped, and ends completed when the
// step no longer changes lambda (a range narrower than one step, or a zero
// step), which would otherwise repeat the same column for ever.
template <typename ColumnFn>
ColumnResult forEachLambda(long double lambdaMin, long double lambdaMax, long double lambdaStep,
                           LambdaBound bound, ColumnFn&& column)
{
    long double lambda = lambdaMin;
    std::int32_t c = 0;
    while (bound == LambdaBound::AtOrBelowMax ? lambda <= lambdaMax : lambda < lambdaMax) {
        if (column(c, lambda) == ColumnResult::Stopped) {
            return ColumnResult::Stopped;
        }
        const long double next = lambda + lambdaStep;
        if (next == lambda) {
            return ColumnResult::Completed;
        }
        lambda = next;
        ++c;
    }
    return ColumnResult::Completed;
}

// The lambdas of the columns, accumulated exactly as the sweep does.
inline std::vector<long double> lambdaColumns(long double lambdaMin, long double lambdaMax, long double lambdaStep,
                                              LambdaBound bound)
{
    std::vector<long double> lambdas;
    forEachLambda(lambdaMin, lambdaMax, lambdaStep, bound, [&](std::int32_t, long double lambda) {
        lambdas.push_back(lambda);
        return ColumnResult::Completed;
    });
    return lambdas;
}
