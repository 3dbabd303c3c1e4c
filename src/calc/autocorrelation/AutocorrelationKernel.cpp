/*
 * Derives a plan from the input once; the numeric steps then read only that plan, the sample
 * series and the mean. The caller has to fill a series of seriesLength samples before asking for
 * covariances, because the sums index it without a bounds check. Single lags and groups of four
 * add the same products in the same order, so both paths give equal values.
 */
#include "calc/autocorrelation/AutocorrelationKernel.h"

#include "calc/common/PixelConversion.h"

AutocorrelationPlan planAutocorrelation(const AutocorrelationInput& input)
{
    AutocorrelationPlan plan;
    plan.input = input;
    plan.width = input.resolutionX;
    plan.height = input.resolutionY;
    plan.half = static_cast<long double>(input.resolutionY / 2);
    plan.drawing = input.clipFrom == 0.0L && input.clipTo == 1.0L ? AutocorrelationDrawing::Drawn
                                                                  : AutocorrelationDrawing::Skipped;
    return plan;
}

long double orbitMean(const AutocorrelationPlan& plan)
{
    const long double lambda = plan.input.lambda;
    long double x = plan.input.x0;
    long double sum = 0.0L;
    for (std::int32_t i = 0; i < plan.input.averagingIterations; ++i) {
        x = logisticStep(lambda, x);
        sum = sum + x;
    }
    return sum / static_cast<long double>(plan.input.averagingIterations);
}

std::size_t seriesLength(const AutocorrelationPlan& plan)
{
    // Widened to 64 bits before the addition, so two large counts cannot overflow 32 bits. With L
    // = 1000 and W = 400 the length is 1401, while the last lag, 399, reads no further than index
    // 1399.
    const std::int64_t length = static_cast<std::int64_t>(plan.input.correlationIterations) +
                                static_cast<std::int64_t>(plan.input.resolutionX) + 1;
    return length < 0 ? 0 : static_cast<std::size_t>(length);
}

long double autocovariance(const AutocorrelationPlan& plan, std::span<const long double> series,
                           long double mean, std::int32_t lag)
{
    const std::int32_t count = plan.input.correlationIterations;
    long double sum = 0.0L;
    for (std::int32_t t = 1; t <= count; ++t) {
        sum = sum + (series[t] - mean) * (series[t + lag] - mean);
    }
    return (1.0L / static_cast<long double>(count)) * sum;
}

namespace {

// Four lags d … d + 3 in one pass over t.
AutocovarianceGroup fourLags(std::int32_t count, const long double* series, long double mean, std::int32_t d)
{
    long double s0 = 0.0L, s1 = 0.0L, s2 = 0.0L, s3 = 0.0L;
    for (std::int32_t t = 1; t <= count; ++t) {
        const long double a = series[t] - mean;
        const long double* lagged = series + t + d;
        s0 = s0 + a * (lagged[0] - mean);
        s1 = s1 + a * (lagged[1] - mean);
        s2 = s2 + a * (lagged[2] - mean);
        s3 = s3 + a * (lagged[3] - mean);
    }
    return {s0, s1, s2, s3};
}

} // namespace

AutocovarianceGroup computeAutocovariances(const AutocorrelationPlan& plan, std::span<const long double> series,
                                           long double mean, std::int32_t firstLag, std::size_t count)
{
    AutocovarianceGroup c{};
    // A short group goes lag by lag, since fourLags would read samples for lags beyond the
    // picture. With W = 402 the last group starts at lag 400 with count 2; a fourth lag, 403,
    // would index L + 403, past the last sample at L + 402.
    if (count < kAutocorrelationLanes) {
        for (std::size_t i = 0; i < count; ++i)
            c[i] = autocovariance(plan, series, mean, firstLag + static_cast<std::int32_t>(i));
        return c;
    }
    const std::int32_t terms = plan.input.correlationIterations;
    const AutocovarianceGroup sums = fourLags(terms, series.data(), mean, firstLag);
    // Multiplying by the reciprocal, as autocovariance does, keeps the rounding identical;
    // dividing each sum could change the last bit.
    const long double scale = 1.0L / static_cast<long double>(terms);
    for (std::size_t i = 0; i < kAutocorrelationLanes; ++i)
        c[i] = scale * sums[i];
    return c;
}

std::int32_t autocorrelationRow(const AutocorrelationPlan& plan, long double c)
{
    // With height 400, half is 200, so C = 0.25 gives 1.25 × 200 = row 250 and C = −0.25 gives row
    // 150.
    return toPixel((1.0L + c) * plan.half);
}
