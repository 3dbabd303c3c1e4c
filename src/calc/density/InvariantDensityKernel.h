// The arithmetic of the invariant density picture: a histogram of one orbit
// over the interval clipFrom … clipTo with one bin per picture column, and
// the row of each bin's point relative to the fullest bin. No drawing and no
// window system; the calculation thread owns the histogram, supplies the
// test of its stop flag, posts the progress and sets the pels.
#pragma once

#include "calc/common/LogisticMap.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// The confirmed parameters the picture is computed from (as in the job).
struct InvariantDensityInput {
    long double lambda = 4.0L;
    long double x0 = goldenMeanStart();
    long double binWidth = 1.0L / 400.0L; // (clipTo − clipFrom) / resolutionX
    long double clipFrom = 0.0L;
    long double clipTo = 1.0L;
    std::int32_t iterations = 10000; // N: N + 1 iterates are counted
    std::int32_t resolutionY = 400;
};

// The input together with the picture size W × H derived from it.
struct InvariantDensityPlan {
    InvariantDensityInput input;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// How the counting pass ended. NothingCounted: no iterate fell into the
// interval, so there is no scale and nothing to draw.
enum class DensityOutcome { Counted, NothingCounted, Stopped };

struct DensityCount {
    DensityOutcome outcome = DensityOutcome::Counted;
    std::int32_t maxCount = 0; // the fullest counter, the extra one included
};

// W = ceiling of (clipTo − clipFrom) / binWidth, the quotient rounded to a
// double before the ceiling (resolutionX for ordinary input); H = resolutionY.
InvariantDensityPlan planInvariantDensity(const InvariantDensityInput& input);

// W + 1: one counter per column and an extra one for iterates equal to
// clipTo, which is counted but never drawn.
std::size_t histogramLength(const InvariantDensityPlan& plan);

// The counter of iterate x: trunc(floor((x − clipFrom) / binWidth)), which
// lies in 0 … W, for clipFrom ≤ x ≤ clipTo; none outside or for a NaN.
std::optional<std::int32_t> densityBin(const InvariantDensityPlan& plan, long double x);

// s = H / maxCount, formed in extended precision and rounded to a float.
float densityScale(const InvariantDensityPlan& plan, std::int32_t maxCount);

// The row of a bin: trunc(count × s), the product in extended precision.
std::int32_t densityRow(float scale, std::int32_t count);

// The counting pass: sets every counter to 0, then for i = 0 … N calls
// beforeIterate() (the progress step), steps x from x0 (x0 itself is not
// counted), tests the stop flag and counts x in its bin. A bin beyond the
// span is left uncounted; for the plan's own histogram there is none.
template <typename BeforeFn, typename StopFn>
DensityCount countDensity(const InvariantDensityPlan& plan, std::span<std::int32_t> counts,
                          BeforeFn&& beforeIterate, StopFn&& stopRequested)
{
    std::fill(counts.begin(), counts.end(), 0);
    const long double lambda = plan.input.lambda;
    long double x = plan.input.x0;
    std::int32_t maxCount = 0;
    for (std::int64_t i = 0; i <= plan.input.iterations; ++i) {
        beforeIterate();
        x = logisticStep(lambda, x);
        if (stopRequested()) {
            return DensityCount{DensityOutcome::Stopped, maxCount};
        }
        const std::optional<std::int32_t> bin = densityBin(plan, x);
        if (bin && static_cast<std::size_t>(*bin) < counts.size()) {
            const std::int32_t count = ++counts[*bin];
            if (count > maxCount) {
                maxCount = count;
            }
        }
    }
    return DensityCount{maxCount == 0 ? DensityOutcome::NothingCounted : DensityOutcome::Counted, maxCount};
}

// The drawing pass after a Counted outcome: plot(b, row) for the bins
// b = 0 … W − 1, one point each (the extra counter W is not drawn). The
// fullest bin lands on row H or H − 1, depending on the rounding of s.
template <typename PointSink>
void drawDensity(const InvariantDensityPlan& plan, std::span<const std::int32_t> counts, std::int32_t maxCount,
                 PointSink&& plot)
{
    const float scale = densityScale(plan, maxCount);
    for (std::int32_t b = 0; b < plan.width; ++b) {
        plot(b, densityRow(scale, counts[b]));
    }
}
