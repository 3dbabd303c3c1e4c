// The arithmetic of the autocorrelation picture: the mean of the orbit, the
// series of its samples, the autocovariance of one lag and the row of its
// point, with 0 at mid-height. No drawing and no window system; the
// calculation thread owns the series, supplies the test of its stop flag,
// posts the progress and sets the pels.
//
// Each lag depends only on the series and the mean, so the lags may be
// computed in any order or in parallel with the same results.
#pragma once

#include "calc/common/LambdaSweep.h"
#include "calc/common/LogisticMap.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

// The confirmed parameters the picture is computed from (as in the job).
struct AutocorrelationInput {
    long double lambda = 4.0L;
    long double x0 = goldenMeanStart();
    long double clipFrom = 0.0L;
    long double clipTo = 1.0L;
    std::int32_t averagingIterations = 1000;   // A: iterates averaged for the mean
    std::int32_t correlationIterations = 1000; // L: products averaged per lag
    std::int32_t resolutionX = 400;            // W: lags 0 … W − 1
    std::int32_t resolutionY = 400;
};

// The function is drawn only for the clip range exactly 0 to 1; any other
// range leaves the picture empty.
enum class AutocorrelationDrawing { Drawn, Skipped };

// The input together with the values derived from it once per picture.
struct AutocorrelationPlan {
    AutocorrelationInput input;
    std::int32_t width = 0;
    std::int32_t height = 0;
    long double half = 0.0L; // resolutionY / 2 in integer division: the row of C = 0
    AutocorrelationDrawing drawing = AutocorrelationDrawing::Drawn;
};

// Picture size, half and whether the function is drawn.
AutocorrelationPlan planAutocorrelation(const AutocorrelationInput& input);

// m = (sum of the first A iterates after x0) / A; x0 itself is not included.
long double orbitMean(const AutocorrelationPlan& plan);

// L + W + 1, the samples a[0 … L + W] (0 for a negative count).
std::size_t seriesLength(const AutocorrelationPlan& plan);

// C(d) = (1/L) × Σ over t = 1 … L of (a[t] − m) × (a[t + d] − m), summed in
// ascending t; a[0] is not used and C is not divided by the variance.
long double autocovariance(const AutocorrelationPlan& plan, std::span<const long double> series,
                           long double mean, std::int32_t lag);

// Lags whose sums computeAutocovariances runs in one loop: four sums, the
// mean and the shared factor fill six x87 registers.
inline constexpr std::size_t kAutocorrelationLanes = 4;

using AutocovarianceGroup = std::array<long double, kAutocorrelationLanes>;

// C(firstLag + i) for i below count (at most kAutocorrelationLanes), each
// exactly as autocovariance gives it: the same terms in the same ascending
// order, the factor a[t] − m computed once for all lags. Entries from
// count on are 0.
AutocovarianceGroup computeAutocovariances(const AutocorrelationPlan& plan, std::span<const long double> series,
                                           long double mean, std::int32_t firstLag, std::size_t count);

// The row of C: trunc((1 + C) × half), so C = −1 is row 0 and C = 1 row
// 2 × half.
std::int32_t autocorrelationRow(const AutocorrelationPlan& plan, long double c);

// Fills series[0 … L + W] (the span holds at least seriesLength values) in
// order: a[i] = x, one map step, then the stop test, starting at x0.
template <typename StopFn>
ColumnResult computeSeries(const AutocorrelationPlan& plan, std::span<long double> series,
                           StopFn&& stopRequested)
{
    const long double lambda = plan.input.lambda;
    const std::size_t length = seriesLength(plan);
    long double x = plan.input.x0;
    for (std::size_t i = 0; i < length; ++i) {
        series[i] = x;
        x = logisticStep(lambda, x);
        if (stopRequested()) {
            return ColumnResult::Stopped;
        }
    }
    return ColumnResult::Completed;
}

// The drawing pass: nothing (no progress, no stop test) when the clip range
// skips the drawing; otherwise, for each lag d = 0 … W − 1, beforeLag() (the
// progress step), the stop test, then plot(d, row of C(d)).
template <typename BeforeFn, typename PointSink, typename StopFn>
ColumnResult drawAutocorrelation(const AutocorrelationPlan& plan, std::span<const long double> series,
                                 long double mean, BeforeFn&& beforeLag, PointSink&& plot,
                                 StopFn&& stopRequested)
{
    if (plan.drawing == AutocorrelationDrawing::Skipped) {
        return ColumnResult::Completed;
    }
    for (std::int32_t d = 0; d < plan.width; ++d) {
        beforeLag();
        if (stopRequested()) {
            return ColumnResult::Stopped;
        }
        plot(d, autocorrelationRow(plan, autocovariance(plan, series, mean, d)));
    }
    return ColumnResult::Completed;
}
