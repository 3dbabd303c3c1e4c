// The arithmetic of the power spectrum picture: the orbit, the power of one
// frequency index as a direct DFT sum, the running range of the powers and
// the mapping of each power to its point on the linear or logarithmic
// scale. No drawing and no window system; the calculation thread owns the
// orbit and spectrum buffers, supplies the test of its stop flag, posts the
// progress and sets the pels.
//
// Every power depends only on the orbit and its frequency index, so the
// frequencies may be computed in any order or in parallel; the range and
// the points come out the same.
#pragma once

#include "calc/common/LambdaSweep.h"
#include "calc/common/LogisticMap.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// The confirmed parameters the picture is computed from (as in the job).
struct PowerSpectrumInput {
    long double lambda = 4.0L;
    long double x0 = goldenMeanStart();
    std::int32_t iterations = 1000; // N: the orbit has N + 1 samples
    std::int32_t transientIterations = 0;
    std::int32_t kStart = 1;
    std::int32_t kEnd = 1000; // inclusive
    std::int32_t logarithmic = 0; // flag: 0 linear, 1 logarithmic, else no picture
    std::int32_t resolutionX = 400;
    std::int32_t resolutionY = 400;
};

// The vertical scale the flag asks for.
enum class SpectrumScale { Linear, Logarithmic, None };

// The input together with the values derived from it once per picture.
struct PowerSpectrumPlan {
    PowerSpectrumInput input;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t lastIndex = 0;      // M = kEnd − kStart
    std::int32_t frequencyCount = 0; // M + 1 (0 when kStart > kEnd)
    long double xScale = 0.0L;       // resolutionX / M (infinite for M = 0)
    SpectrumScale scale = SpectrumScale::Linear;
};

// The largest power and the smallest nonzero one seen so far. minS starts
// at this fixed value, not at infinity, so a spectrum whose powers all lie
// above it keeps it as its minimum.
struct SpectrumRange {
    long double maxS = 0.0L;
    long double minS = 1569325055.0L;
};

// How the points are placed once every power is known: rows S × yScale on
// the linear scale, (ln S − lnMinS) × yScale on the logarithmic one.
enum class SpectrumDrawing { Linear, Logarithmic, Nothing };

struct SpectrumScaling {
    SpectrumDrawing drawing = SpectrumDrawing::Nothing;
    long double yScale = 0.0L;
    long double lnMinS = 0.0L;
};

struct SpectrumPoint {
    std::int32_t column = 0;
    std::int32_t row = 0;
};

// Picture size, M, the number of frequencies, xScale and the scale.
PowerSpectrumPlan planPowerSpectrum(const PowerSpectrumInput& input);

// N + 1, the number of orbit samples (0 for a negative N).
std::size_t spectrumOrbitLength(const PowerSpectrumPlan& plan);

// Fills orbit[0 … N] (the span holds at least spectrumOrbitLength values): x0 is
// stepped transientIterations times, that value is orbit[0], and every
// further sample is one map step from the one before.
void computeSpectrumOrbit(const PowerSpectrumPlan& plan, std::span<long double> orbit);

// S(k) = im² + re² of the unnormalised DFT of the samples s(0 … N) at index
// k, summed in ascending n with a = ((n × 2π) × k) / (N + 1), 2π being the
// double nearest to it: re += s(n)·cos a, im −= s(n)·sin a.
long double spectralPower(std::span<const long double> samples, std::int32_t k);

// Takes one power into the range: a new maximum if larger, a new minimum if
// nonzero and smaller.
void includePower(SpectrumRange& range, long double power);

// The scale for the finished range: the linear scale (resolutionY − 1) /
// maxS, the logarithmic one (resolutionY − 1) / (ln maxS − ln minS), or
// nothing to draw (logarithmic with maxS = minS, or an unknown scale flag).
SpectrumScaling scaleSpectrum(const PowerSpectrumPlan& plan, const SpectrumRange& range);

// The point of frequency j (index kStart + j) with power S: column
// trunc(j × xScale) and the row of the scaling, non-finite values giving 0.
// None for a zero power on the logarithmic scale, which has no row.
std::optional<SpectrumPoint> spectrumPoint(const PowerSpectrumPlan& plan, const SpectrumScaling& scaling,
                            std::int32_t j, long double power);

// The spectrum pass in the calculation thread's order, for j = 0 … M:
// beforeFrequency() (the progress step), the power of kStart + j over
// orbit[0 … N], then the stop test; a frequency that was not stopped is stored in spectrum[j] (the
// span holds at least frequencyCount values) and taken into the range.
template <typename BeforeFn, typename StopFn>
ColumnResult computeSpectrum(const PowerSpectrumPlan& plan, std::span<const long double> orbit,
                             std::span<long double> spectrum, SpectrumRange& range,
                             BeforeFn&& beforeFrequency, StopFn&& stopRequested)
{
    const std::span<const long double> samples = orbit.first(spectrumOrbitLength(plan));
    for (std::int32_t j = 0; j < plan.frequencyCount; ++j) {
        beforeFrequency();
        const long double power = spectralPower(samples, plan.input.kStart + j);
        if (stopRequested()) {
            return ColumnResult::Stopped;
        }
        spectrum[j] = power;
        includePower(range, power);
    }
    return ColumnResult::Completed;
}

// The drawing pass: nothing when the scaling draws nothing (the stop flag is
// not consulted then); otherwise, for j = 0 … M, the stop test and then
// plot(column, row) for every point that is drawn.
template <typename PointSink, typename StopFn>
ColumnResult drawSpectrum(const PowerSpectrumPlan& plan, std::span<const long double> spectrum,
                          const SpectrumScaling& scaling, PointSink&& plot, StopFn&& stopRequested)
{
    if (scaling.drawing == SpectrumDrawing::Nothing) {
        return ColumnResult::Completed;
    }
    for (std::int32_t j = 0; j < plan.frequencyCount; ++j) {
        if (stopRequested()) {
            return ColumnResult::Stopped;
        }
        if (const auto point = spectrumPoint(plan, scaling, j, spectrum[j])) {
            plot(point->column, point->row);
        }
    }
    return ColumnResult::Completed;
}
