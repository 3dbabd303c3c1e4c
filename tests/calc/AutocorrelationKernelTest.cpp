// The autocorrelation kernel: the mean of the first A iterates, the sample
// series, the autocovariance C(d) = (1/L) Σ_{t=1..L} (a[t] − m)(a[t+d] − m)
// and its row (1 + C) × half. Checked on hand-made period-2 series, where C
// is known exactly, on the stable 2-cycle at λ = 3.2 and on the chaotic
// orbit at λ = 4, whose invariant (arcsine) density has variance 1/8 and
// whose iterates are uncorrelated at every lag ≥ 1.
#include "calc/autocorrelation/AutocorrelationKernel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

const auto kNeverStop = [] { return false; };
const auto kNoProgress = [] {};

AutocorrelationInput orbitInput(long double lambda, long double x0, std::int32_t averaging = 1000)
{
    AutocorrelationInput input;
    input.lambda = lambda;
    input.x0 = x0;
    input.averagingIterations = averaging;
    return input;
}

// The series and mean of an orbit, and the points of its picture.
struct AutocorrelationRun {
    explicit AutocorrelationRun(const AutocorrelationInput& input)
        : plan(planAutocorrelation(input)), series(seriesLength(plan))
    {
        mean = orbitMean(plan);
        computeSeries(plan, series, kNeverStop);
        drawAutocorrelation(
            plan, series, mean, kNoProgress, [this](std::int32_t, std::int32_t row) { rows.push_back(row); },
            kNeverStop);
    }

    AutocorrelationPlan plan;
    std::vector<long double> series;
    long double mean = 0.0L;
    std::vector<std::int32_t> rows; // by lag
};

TEST(AutocorrelationKernel, DrawsOnlyForTheClipRangeZeroToOne)
{
    const struct {
        const char* name;
        long double clipFrom, clipTo;
        AutocorrelationDrawing drawing;
    } cases[] = {
        {"0 to 1", 0.0L, 1.0L, AutocorrelationDrawing::Drawn},
        {"negative zero equals zero", -0.0L, 1.0L, AutocorrelationDrawing::Drawn},
        {"from 0.1", 0.1L, 1.0L, AutocorrelationDrawing::Skipped},
        {"to just below 1", 0.0L, std::nextafter(1.0L, 0.0L), AutocorrelationDrawing::Skipped},
        {"to 0.5", 0.0L, 0.5L, AutocorrelationDrawing::Skipped},
    };
    for (const auto& c : cases) {
        AutocorrelationInput input;
        input.clipFrom = c.clipFrom;
        input.clipTo = c.clipTo;
        EXPECT_EQ(planAutocorrelation(input).drawing, c.drawing) << c.name;
    }
    EXPECT_NEAR(static_cast<double>(AutocorrelationInput{}.x0), 0.6180339887498948482, 1e-16);
}

TEST(AutocorrelationKernel, RowsPutZeroAtHalfTheHeight)
{
    const struct {
        const char* name;
        std::int32_t height;
        long double c;
        std::int32_t half, row;
    } cases[] = {
        {"C = 0", 400, 0.0L, 200, 200},
        {"C = -1", 400, -1.0L, 200, 0},
        {"C = 1", 400, 1.0L, 200, 400},
        {"C = 1/8", 400, 0.125L, 200, 225},
        {"C slightly negative truncates down", 400, -0.001L, 200, 199},
        // Integer division: half of 401 is 200, C = 1 the last row.
        {"odd height, C = 1", 401, 1.0L, 200, 400},
        {"odd height, C = 0", 401, 0.0L, 200, 200},
    };
    for (const auto& c : cases) {
        AutocorrelationInput input;
        input.resolutionY = c.height;
        const AutocorrelationPlan plan = planAutocorrelation(input);
        EXPECT_EQ(plan.half, static_cast<long double>(c.half)) << c.name;
        EXPECT_EQ(autocorrelationRow(plan, c.c), c.row) << c.name;
    }
}

TEST(AutocorrelationKernel, MeanAveragesTheIteratesAfterTheStartValue)
{
    const long double lambda = 3.2L;
    const struct {
        const char* name;
        AutocorrelationInput input;
        long double mean, tolerance;
    } cases[] = {
        // λ = 0 sends every iterate to 0: a mean of 0 shows x0 is left out.
        {"λ = 0", orbitInput(0.0L, 0.7L), 0.0L, 0.0L},
        {"one iterate", orbitInput(4.0L, 0.25L, 1), 0.75L, 0.0L},
        {"fixed point 1 − 1/λ", orbitInput(2.5L, 0.6L), 0.6L, 1e-17L},
        // The mean of the 2-cycle is (λ + 1)/(2λ); the transient from 0.5
        // biases the mean of 1000 iterates by less than 1e-3.
        {"2-cycle", orbitInput(lambda, 0.5L), (lambda + 1.0L) / (2.0L * lambda), 1e-3L},
    };
    for (const auto& c : cases) {
        EXPECT_LE(std::fabs(orbitMean(planAutocorrelation(c.input)) - c.mean), c.tolerance) << c.name;
    }
}

TEST(AutocorrelationKernel, SeriesHoldsTheIteratesFromTheStartValue)
{
    // a[0] = x0, and a[1 … A] are the iterates the mean averages: their sum
    // in the same order reproduces the mean bit for bit.
    AutocorrelationInput input = orbitInput(3.7L, 0.3L, 500);
    input.correlationIterations = 600;
    input.resolutionX = 50;
    const AutocorrelationPlan plan = planAutocorrelation(input);
    ASSERT_EQ(seriesLength(plan), 651u);
    std::vector<long double> series(653, -1.0L);
    ASSERT_EQ(computeSeries(plan, series, kNeverStop), ColumnResult::Completed);
    EXPECT_EQ(series[0], 0.3L);
    long double sum = 0.0L;
    for (std::size_t i = 1; i <= 500; ++i) {
        sum = sum + series[i];
    }
    EXPECT_EQ(sum / 500.0L, orbitMean(plan));
    EXPECT_NE(series[650], -1.0L);
    EXPECT_EQ(series[651], -1.0L);
    EXPECT_EQ(series[652], -1.0L);
}

TEST(AutocorrelationKernel, PeriodTwoSeriesHasExactCovariances)
{
    // a[1], a[2], … = 0.75, 0.25, 0.75, …; a[0] holds a value that would
    // spoil every sum it entered. All products are exact binary fractions.
    const struct {
        const char* name;
        std::int32_t count; // L
        long double mean;
        std::int32_t lag;
        long double c;
    } cases[] = {
        // Around the true mean 0.5 the deviations are ±1/4: C = ±1/16.
        {"lag 0", 1000, 0.5L, 0, 0.0625L},
        {"lag 1", 1000, 0.5L, 1, -0.0625L},
        {"lag 2", 1000, 0.5L, 2, 0.0625L},
        {"lag 7", 1000, 0.5L, 7, -0.0625L},
        // The mean is taken as given, not from the samples.
        {"lag 0 about 0", 1000, 0.0L, 0, (0.5625L + 0.0625L) / 2.0L},
        {"lag 1 about 0", 1000, 0.0L, 1, 0.1875L},
        // t runs over 1 … L: five terms, three of them 0.75².
        {"odd L, lag 0 about 0", 5, 0.0L, 0, (3.0L * 0.5625L + 2.0L * 0.0625L) / 5.0L},
    };
    for (const auto& c : cases) {
        AutocorrelationInput input;
        input.correlationIterations = c.count;
        input.resolutionX = 10;
        const AutocorrelationPlan plan = planAutocorrelation(input);
        std::vector<long double> series(seriesLength(plan));
        series[0] = 1e6L;
        for (std::size_t t = 1; t < series.size(); ++t) {
            series[t] = t % 2 == 1 ? 0.75L : 0.25L;
        }
        EXPECT_LE(std::fabs(autocovariance(plan, series, c.mean, c.lag) - c.c), 1e-18L) << c.name;
    }
}

TEST(AutocorrelationKernel, ChaoticOrbitIsUncorrelatedBeyondLagZero)
{
    // Defaults: λ = 4, A = L = 1000, 400 × 400. Every lag agrees with a
    // direct sum over the deviations to 1e-15; C(0) is the variance, 1/8
    // to within the sampling error of 1000 iterates (about 0.005), so its
    // point lies near row 225; the other lags scatter around row 200.
    const AutocorrelationRun run{AutocorrelationInput{}};
    ASSERT_EQ(run.rows.size(), 400u);
    std::vector<long double> deviation(run.series.size());
    for (std::size_t i = 0; i < deviation.size(); ++i) {
        deviation[i] = run.series[i] - run.mean;
    }
    for (std::int32_t d = 0; d < 400; ++d) {
        long double sum = 0.0L;
        for (std::int32_t t = 1; t <= 1000; ++t) {
            sum += deviation[t] * deviation[t + d];
        }
        EXPECT_NEAR(static_cast<double>(autocovariance(run.plan, run.series, run.mean, d)),
                    static_cast<double>(sum / 1000.0L), 1e-15)
            << "lag " << d;
    }
    EXPECT_NEAR(static_cast<double>(autocovariance(run.plan, run.series, run.mean, 0)), 0.125, 0.02);
    EXPECT_NEAR(run.rows[0], 225, 4);
    for (std::int32_t d = 1; d < 400; ++d) {
        EXPECT_NEAR(run.rows[d], 200, 4) << "lag " << d;
    }
}

TEST(AutocorrelationKernel, TwoCycleAlternatesAroundMidHeight)
{
    // λ = 3.2: C(d) ≈ (−1)^d ((x+ − x−)/2)² = (−1)^d (λ + 1)(λ − 3)/(4λ²),
    // about ±0.0205, i.e. 4.1 rows above and below row 200.
    const long double lambda = 3.2L;
    const long double amplitude = (lambda + 1.0L) * (lambda - 3.0L) / (4.0L * lambda * lambda);
    const AutocorrelationRun run(orbitInput(lambda, AutocorrelationInput{}.x0));
    ASSERT_EQ(run.rows.size(), 400u);
    for (std::int32_t d = 0; d < 400; ++d) {
        const long double expected = d % 2 == 0 ? amplitude : -amplitude;
        EXPECT_NEAR(static_cast<double>(autocovariance(run.plan, run.series, run.mean, d)),
                    static_cast<double>(expected), 5e-4)
            << "lag " << d;
        EXPECT_EQ(run.rows[d], d % 2 == 0 ? 204 : 195) << "lag " << d;
    }
}

TEST(AutocorrelationKernel, StopIsTestedAfterEverySampleAndBeforeEveryLag)
{
    AutocorrelationInput input;
    input.correlationIterations = 60;
    input.resolutionX = 50;
    const AutocorrelationPlan plan = planAutocorrelation(input);
    const struct {
        const char* name;
        std::int32_t stopAtCall; // 0: never
        ColumnResult result;
        std::int32_t calls;
    } sampleCases[] = {
        {"after the first sample", 1, ColumnResult::Stopped, 1},
        {"after the last sample", 111, ColumnResult::Stopped, 111},
        {"never", 0, ColumnResult::Completed, 111},
    };
    for (const auto& c : sampleCases) {
        std::vector<long double> series(seriesLength(plan), -1.0L);
        std::int32_t calls = 0;
        EXPECT_EQ(computeSeries(plan, series, [&] { return ++calls == c.stopAtCall; }), c.result) << c.name;
        EXPECT_EQ(calls, c.calls) << c.name;
        // The sample is stored before the test that stops.
        EXPECT_NE(series[c.calls - 1], -1.0L) << c.name;
    }

    std::vector<long double> series(seriesLength(plan));
    computeSeries(plan, series, kNeverStop);
    const long double mean = orbitMean(plan);
    const struct {
        const char* name;
        const AutocorrelationPlan plan;
        std::int32_t stopAtCall;
        ColumnResult result;
        std::int32_t steps, calls, points;
    } lagCases[] = {
        {"before the first lag", plan, 1, ColumnResult::Stopped, 1, 1, 0},
        {"before the last lag", plan, 50, ColumnResult::Stopped, 50, 50, 49},
        {"never", plan, 0, ColumnResult::Completed, 50, 50, 50},
        // Another clip range: no progress, no stop test, no points.
        {"drawing skipped", [&] {
             AutocorrelationInput clipped = input;
             clipped.clipFrom = 0.1L;
             return planAutocorrelation(clipped);
         }(),
         1, ColumnResult::Completed, 0, 0, 0},
    };
    for (const auto& c : lagCases) {
        std::int32_t steps = 0;
        std::int32_t calls = 0;
        std::int32_t points = 0;
        const ColumnResult result = drawAutocorrelation(
            c.plan, series, mean, [&] { ++steps; }, [&](std::int32_t, std::int32_t) { ++points; },
            [&] { return ++calls == c.stopAtCall; });
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(steps, c.steps) << c.name;
        EXPECT_EQ(calls, c.calls) << c.name;
        EXPECT_EQ(points, c.points) << c.name;
    }
}

TEST(AutocorrelationKernel, LagGroupsGiveTheSumsOfSingleLags)
{
    // Bit for bit against autocovariance: groups of 4 and fewer, the last
    // lags of the series, and a series of one term.
    const struct {
        const char* name;
        std::int32_t correlation;
        std::int32_t firstLag;
        std::size_t count;
    } cases[] = {
        {"first four lags", 1000, 0, 4},
        {"four lags in the middle", 1000, 17, 4},
        {"last four lags", 1000, 396, 4},
        {"three lags", 1000, 397, 3},
        {"one lag", 1000, 5, 1},
        {"one term", 1, 8, 4},
    };
    for (const auto& c : cases) {
        AutocorrelationInput input = orbitInput(3.9L, 0.3L);
        input.correlationIterations = c.correlation;
        const AutocorrelationRun run(input);
        const AutocovarianceGroup group = computeAutocovariances(run.plan, run.series, run.mean, c.firstLag, c.count);
        for (std::size_t i = 0; i < kAutocorrelationLanes; ++i) {
            const long double expected =
                i < c.count ? autocovariance(run.plan, run.series, run.mean, c.firstLag + static_cast<std::int32_t>(i))
                            : 0.0L;
            EXPECT_EQ(group[i], expected) << c.name << ", lane " << i;
        }
    }
}

} // namespace
