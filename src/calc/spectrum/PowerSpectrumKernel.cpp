/*
 * Derives a plan from the input, iterates the logistic map into an orbit, sums a direct DFT for
 * one index at a time and turns powers into pixels. The plan comes first, and the orbit must be
 * filled before any power is asked for. Powers pass through includePower, and only the finished
 * range may go to scaleSpectrum, because the vertical scale depends on its extremes.
 */
#include "calc/spectrum/PowerSpectrumKernel.h"

#include "calc/common/LogisticMap.h"
#include "calc/common/PixelConversion.h"

#include <limits>

namespace {

// 2π as the double nearest to it, widened; the sums are defined with this
// value, not with the extended one.
constexpr long double kTwoPi = static_cast<long double>(6.283185307179586);

// The runtime's logarithm: a zero or subnormal argument gives the largest
// negative extended value instead of −∞.
long double runtimeLog(long double v)
{
    // A NaN or negative argument fails this test and goes to std::log, which returns NaN.
    return v < std::numeric_limits<long double>::min() && v >= 0.0L
               ? -std::numeric_limits<long double>::max()
               : std::log(v);
}

SpectrumScale scaleFor(std::int32_t logarithmic)
{
    switch (logarithmic) {
    case 0:
        return SpectrumScale::Linear;
    case 1:
        return SpectrumScale::Logarithmic;
    default:
        return SpectrumScale::None;
    }
}

} // namespace

PowerSpectrumPlan planPowerSpectrum(const PowerSpectrumInput& input)
{
    PowerSpectrumPlan plan;
    plan.input = input;
    plan.width = input.resolutionX;
    plan.height = input.resolutionY;
    plan.lastIndex = input.kEnd - input.kStart;
    plan.frequencyCount = plan.lastIndex < 0 ? 0 : plan.lastIndex + 1;
    // With kStart = 1, kEnd = 1000 and 400 columns this is 400 / 999 ≈ 0.4004, so j = 2 and j = 3
    // fall in columns 0 and 1. A single frequency divides by zero; infinity times j = 0 is NaN,
    // which toPixel turns into column 0.
    plan.xScale = static_cast<long double>(input.resolutionX) / static_cast<long double>(plan.lastIndex);
    plan.scale = scaleFor(input.logarithmic);
    return plan;
}

std::size_t spectrumOrbitLength(const PowerSpectrumPlan& plan)
{
    // Widened before the 1 is added, so the largest 32-bit count cannot overflow.
    return plan.input.iterations < 0 ? 0 : static_cast<std::size_t>(plan.input.iterations) + 1;
}

void computeSpectrumOrbit(const PowerSpectrumPlan& plan, std::span<long double> orbit)
{
    const std::size_t length = spectrumOrbitLength(plan);
    if (length == 0) {
        return;
    }
    const long double lambda = plan.input.lambda;
    long double x = plan.input.x0;
    for (std::int32_t i = 0; i < plan.input.transientIterations; ++i) {
        x = logisticStep(lambda, x);
    }
    orbit[0] = x;
    for (std::size_t n = 1; n < length; ++n) {
        orbit[n] = logisticStep(lambda, orbit[n - 1]);
    }
}

long double spectralPower(std::span<const long double> samples, std::int32_t k)
{
    const long double count = static_cast<long double>(samples.size());
    const long double index = k;
    long double re = 0.0L;
    long double im = 0.0L;
    for (std::size_t n = 0; n < samples.size(); ++n) {
        // The grouping fixes the rounding, so reordering the factors can change the last digits.
        // Samples 1, 0, 1, 0 at k = 2 give the angles 0, π, 2π, 3π, hence re ≈ 2, im ≈ 0 and a
        // power near 4.
        const long double a = ((static_cast<long double>(n) * kTwoPi) * index) / count;
        re = re + samples[n] * std::cos(a);
        im = im - samples[n] * std::sin(a);
    }
    return im * im + re * re;
}

void includePower(SpectrumRange& range, long double power)
{
    if (power > range.maxS) {
        range.maxS = power;
    }
    // Zero is kept out because its logarithm has no row; a NaN fails both comparisons and leaves
    // the range alone.
    if (power != 0.0L && power < range.minS) {
        range.minS = power;
    }
}

SpectrumScaling scaleSpectrum(const PowerSpectrumPlan& plan, const SpectrumRange& range)
{
    const long double rows = static_cast<long double>(plan.input.resolutionY - 1);
    switch (plan.scale) {
    case SpectrumScale::Linear:
        return SpectrumScaling{SpectrumDrawing::Linear, rows / range.maxS, 0.0L};
    case SpectrumScale::Logarithmic:
        // Equal extremes would divide by zero below. With 400 rows and powers from 1 to 100,
        // yScale is 399 / ln 100 ≈ 86.6, so a power of 10 lands in row 199.
        if (range.maxS != range.minS) {
            const long double lnMinS = runtimeLog(range.minS);
            return SpectrumScaling{SpectrumDrawing::Logarithmic, rows / (runtimeLog(range.maxS) - lnMinS),
                                   lnMinS};
        }
        break;
    case SpectrumScale::None:
        break;
    }
    return SpectrumScaling{};
}

std::optional<SpectrumPoint> spectrumPoint(const PowerSpectrumPlan& plan, const SpectrumScaling& scaling,
                                           std::int32_t j, long double power)
{
    const std::int32_t column = toPixel(static_cast<long double>(j) * plan.xScale);
    switch (scaling.drawing) {
    case SpectrumDrawing::Linear:
        return SpectrumPoint{column, toPixel(power * scaling.yScale)};
    case SpectrumDrawing::Logarithmic:
        if (power == 0.0L) {
            return std::nullopt;
        }
        return SpectrumPoint{column, toPixel((runtimeLog(power) - scaling.lnMinS) * scaling.yScale)};
    case SpectrumDrawing::Nothing:
        break;
    }
    return std::nullopt;
}
