// The power spectrum kernel against closed forms of the unnormalised DFT
// S(k) = |Σ s(n)·e^(−2πi·k·n/(N+1))|² and against a naive complex DFT
// written here, and the placement of its points on both scales.
// Tolerances are relative to the largest power and stated per test. The
// angles use the double nearest to 2π: its error (relative 3.9e-17) shifts
// a phase a by 3.9e-17 × a, which sets the tolerances against references
// with the true 2π.
#include "calc/spectrum/PowerSpectrumKernel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <thread>
#include <vector>

namespace {

const auto kNeverStop = [] { return false; };
const auto kNoProgress = [] {};
constexpr long double kPi = std::numbers::pi_v<long double>;

std::vector<long double> orbitOf(const PowerSpectrumPlan& plan)
{
    std::vector<long double> orbit(spectrumOrbitLength(plan));
    computeSpectrumOrbit(plan, orbit);
    return orbit;
}

// The naive transform with the angle reduced to 2π·((n·k) mod (N+1))/(N+1)
// before the complex exponential: a different order of operations from the
// kernel's, the same value up to rounding.
long double naivePower(const std::vector<long double>& s, std::int64_t k)
{
    const std::int64_t count = static_cast<std::int64_t>(s.size());
    std::complex<long double> sum = 0.0L;
    for (std::int64_t n = 0; n < count; ++n) {
        const long double angle = 2.0L * kPi * static_cast<long double>((n * k) % count) / count;
        sum += s[n] * std::polar(1.0L, -angle);
    }
    return std::norm(sum);
}

TEST(PowerSpectrumKernel, PlanPlacesFrequenciesOnColumns)
{
    const struct {
        const char* name;
        std::int32_t kStart, kEnd;
        std::int32_t lastIndex, frequencyCount;
        std::int32_t lastColumn; // column of k = kEnd
    } cases[] = {
        // xScale = 400/999: kEnd lands on column 400, just beyond the picture.
        {"defaults", 1, 1000, 999, 1000, 400},
        {"zero frequency included", 0, 1000, 1000, 1001, 400},
        // M = 0: xScale is infinite, 0 × ∞ is not finite and converts to 0.
        {"one frequency", 7, 7, 0, 1, 0},
        {"start beyond end", 8, 7, -1, 0, 0},
        {"start far beyond end", 600, 100, -500, 0, 0},
    };
    for (const auto& c : cases) {
        PowerSpectrumInput input;
        input.kStart = c.kStart;
        input.kEnd = c.kEnd;
        const PowerSpectrumPlan plan = planPowerSpectrum(input);
        EXPECT_EQ(plan.width, 400) << c.name;
        EXPECT_EQ(plan.height, 400) << c.name;
        EXPECT_EQ(plan.lastIndex, c.lastIndex) << c.name;
        EXPECT_EQ(plan.frequencyCount, c.frequencyCount) << c.name;
        if (c.frequencyCount > 0) {
            SpectrumScaling linear{SpectrumDrawing::Linear, 1.0L, 0.0L};
            EXPECT_EQ(spectrumPoint(plan, linear, c.lastIndex, 1.0L)->column, c.lastColumn) << c.name;
        }
    }
    const PowerSpectrumInput defaults;
    EXPECT_NEAR(static_cast<double>(defaults.x0), 0.6180339887498948482, 1e-16);
}

TEST(PowerSpectrumKernel, OrbitStartsAfterTheTransient)
{
    // An orbit after T transient steps is the tail of the orbit without
    // them, bit for bit; the buffer beyond N + 1 samples is left alone.
    PowerSpectrumInput input;
    input.lambda = 3.7L;
    input.iterations = 15;
    const std::vector<long double> full = orbitOf(planPowerSpectrum(input));
    ASSERT_EQ(full.size(), 16u);
    EXPECT_EQ(full[0], input.x0);

    input.transientIterations = 5;
    input.iterations = 10;
    const PowerSpectrumPlan plan = planPowerSpectrum(input);
    std::vector<long double> tail(13, -7.0L);
    computeSpectrumOrbit(plan, tail);
    for (std::size_t n = 0; n <= 10; ++n) {
        EXPECT_EQ(tail[n], full[n + 5]) << n;
    }
    EXPECT_EQ(tail[11], -7.0L);
    EXPECT_EQ(tail[12], -7.0L);
}

TEST(PowerSpectrumKernel, MatchesClosedFormsOfTheTransform)
{
    constexpr std::int32_t kCount = 1001; // N + 1 for the default N
    const std::int32_t k0 = 37;
    std::vector<long double> constant(kCount, 0.3L);
    std::vector<long double> cosine(kCount);
    for (std::int32_t n = 0; n < kCount; ++n) {
        cosine[n] = std::cos(2.0L * kPi * k0 * n / kCount);
    }
    const long double constantPeak = (kCount * 0.3L) * (kCount * 0.3L); // (Σ s)²
    const long double cosinePeak = (kCount / 2.0L) * (kCount / 2.0L);
    const struct {
        const char* name;
        const std::vector<long double>* samples;
        std::int32_t k;
        long double power;
        long double scale; // the tolerance is relative to this
    } cases[] = {
        {"constant, k = 0", &constant, 0, constantPeak, constantPeak},
        {"constant, k = 1", &constant, 1, 0.0L, constantPeak},
        {"constant, k = 500", &constant, 500, 0.0L, constantPeak},
        {"constant, k = N + 1 aliases to 0", &constant, kCount, constantPeak, constantPeak},
        {"cosine at its frequency", &cosine, k0, cosinePeak, cosinePeak},
        {"cosine at its mirror N + 1 − k0", &cosine, kCount - k0, cosinePeak, cosinePeak},
        {"cosine beside its frequency", &cosine, k0 + 1, 0.0L, cosinePeak},
        {"cosine has no mean", &cosine, 0, 0.0L, cosinePeak},
    };
    // Phases up to 2π × 964 are off by up to 2.4e-13: 1e-11 of the peak.
    for (const auto& c : cases) {
        EXPECT_NEAR(static_cast<double>(spectralPower(*c.samples, c.k)), static_cast<double>(c.power),
                    static_cast<double>(1e-11L * c.scale))
            << c.name;
    }
}

TEST(PowerSpectrumKernel, AnglesUseTheDoubleNearestToTwoPi)
{
    // Two unit samples (N = 1): a = k × π_d exactly for k < 2^11, so
    // S = 2 + 2 cos a = sin² a (re = 1 + cos a vanishes in the sum), and
    // a lies (π − π_d)·k away from k·π for odd k. With the extended 2π the
    // power would be some 10^7 times smaller.
    const std::vector<long double> pair{1.0L, 1.0L};
    constexpr long double piError = 1.2246467991473531772260659322750e-16L; // π − π_d
    for (std::int32_t k : {1, 255, 2047}) {
        const long double expected = (k * piError) * (k * piError);
        EXPECT_NEAR(static_cast<double>(spectralPower(pair, k) / expected), 1.0, 1e-6) << k;
    }
    EXPECT_NEAR(static_cast<double>(spectralPower(pair, 2046)), 4.0, 1e-15);
}

TEST(PowerSpectrumKernel, SpectrumPassAgreesWithANaiveTransform)
{
    // A chaotic orbit of 64 samples after a transient; frequencies 3 … 70
    // run past N + 1 = 64, where S(k) = S(k − 64). Phases up to 2π × 69 are
    // off by up to 2e-14: agreement to 1e-12 of the largest power. Parseval
    // over a whole period, Σ_k S(k) = (N + 1) Σ_n s(n)², to 1e-15.
    PowerSpectrumInput input;
    input.lambda = 3.7L;
    input.x0 = 0.3L;
    input.iterations = 63;
    input.transientIterations = 100;
    input.kStart = 3;
    input.kEnd = 70;
    const PowerSpectrumPlan plan = planPowerSpectrum(input);
    const std::vector<long double> orbit = orbitOf(plan);
    std::vector<long double> spectrum(plan.frequencyCount + 1);
    SpectrumRange range;
    ASSERT_EQ(computeSpectrum(plan, orbit, spectrum, range, kNoProgress, kNeverStop), ColumnResult::Completed);

    long double largest = 0.0L;
    long double smallest = std::numeric_limits<long double>::infinity();
    for (std::int32_t j = 0; j < plan.frequencyCount; ++j) {
        largest = std::max(largest, naivePower(orbit, input.kStart + j));
        smallest = std::min(smallest, naivePower(orbit, input.kStart + j));
    }
    for (std::int32_t j = 0; j < plan.frequencyCount; ++j) {
        EXPECT_NEAR(static_cast<double>(spectrum[j]), static_cast<double>(naivePower(orbit, input.kStart + j)),
                    static_cast<double>(1e-12L * largest))
            << "k = " << input.kStart + j;
    }
    EXPECT_NEAR(static_cast<double>(range.maxS), static_cast<double>(largest), static_cast<double>(1e-12L * largest));
    EXPECT_NEAR(static_cast<double>(range.minS), static_cast<double>(smallest), static_cast<double>(1e-12L * largest));

    long double powers = 0.0L;
    long double energy = 0.0L;
    for (std::int32_t k = 0; k < 64; ++k) {
        powers += spectralPower(orbit, k);
        energy += orbit[k] * orbit[k];
    }
    EXPECT_NEAR(static_cast<double>(powers / (64.0L * energy)), 1.0, 1e-15);
}

TEST(PowerSpectrumKernel, RangeKeepsItsStartMinimum)
{
    const struct {
        const char* name;
        std::vector<long double> powers;
        long double maxS, minS;
    } cases[] = {
        {"nothing", {}, 0.0L, 1569325055.0L},
        {"all zero", {0.0L, 0.0L}, 0.0L, 1569325055.0L},
        {"zeros are no minimum", {3.0L, 0.0L, 0.5L, 2.0L}, 3.0L, 0.5L},
        {"powers above the start value", {2e9L, 3e9L}, 3e9L, 1569325055.0L},
    };
    for (const auto& c : cases) {
        SpectrumRange range;
        for (long double p : c.powers) {
            includePower(range, p);
        }
        EXPECT_EQ(range.maxS, c.maxS) << c.name;
        EXPECT_EQ(range.minS, c.minS) << c.name;
    }
}

TEST(PowerSpectrumKernel, PointsFollowTheScale)
{
    // 17 frequencies over 400 columns: xScale = 400/16 = 25. H = 400, and
    // the range 1/4 … 4: linear yScale = 399/4, logarithmic 399 / ln 16.
    PowerSpectrumInput input;
    input.kStart = 0;
    input.kEnd = 16;
    const PowerSpectrumPlan linearPlan = planPowerSpectrum(input);
    input.logarithmic = 1;
    const PowerSpectrumPlan logPlan = planPowerSpectrum(input);
    const SpectrumRange range{4.0L, 0.25L};

    const SpectrumScaling linear = scaleSpectrum(linearPlan, range);
    ASSERT_EQ(linear.drawing, SpectrumDrawing::Linear);
    const SpectrumScaling logarithmic = scaleSpectrum(logPlan, range);
    ASSERT_EQ(logarithmic.drawing, SpectrumDrawing::Logarithmic);

    const struct {
        const char* name;
        const PowerSpectrumPlan* plan;
        const SpectrumScaling* scaling;
        std::int32_t j;
        long double power;
        std::int32_t column, row;
    } cases[] = {
        {"linear maximum", &linearPlan, &linear, 16, 4.0L, 400, 399},
        {"linear half: 199.5", &linearPlan, &linear, 1, 2.0L, 25, 199},
        {"linear zero", &linearPlan, &linear, 2, 0.0L, 50, 0},
        {"logarithmic minimum", &logPlan, &logarithmic, 3, 0.25L, 75, 0},
        {"logarithmic middle: 199.5", &logPlan, &logarithmic, 4, 1.0L, 100, 199},
        {"below the minimum: -199.5 truncates up", &logPlan, &logarithmic, 5, 1.0L / 16.0L, 125, -199},
    };
    for (const auto& c : cases) {
        const auto point = spectrumPoint(*c.plan, *c.scaling, c.j, c.power);
        ASSERT_TRUE(point.has_value()) << c.name;
        EXPECT_EQ(point->column, c.column) << c.name;
        EXPECT_EQ(point->row, c.row) << c.name;
    }
    EXPECT_FALSE(spectrumPoint(logPlan, logarithmic, 6, 0.0L).has_value());

    // An unknown scale flag, or a logarithmic range without width, draws
    // nothing.
    input.logarithmic = 2;
    EXPECT_EQ(scaleSpectrum(planPowerSpectrum(input), range).drawing, SpectrumDrawing::Nothing);
    EXPECT_EQ(scaleSpectrum(logPlan, SpectrumRange{3.0L, 3.0L}).drawing, SpectrumDrawing::Nothing);
}

// The whole calculation of one picture, as the calculation thread drives it,
// with the points it would set.
struct SpectrumPicture {
    explicit SpectrumPicture(const PowerSpectrumInput& input) : plan(planPowerSpectrum(input))
    {
        const std::vector<long double> orbit = orbitOf(plan);
        spectrum.resize(plan.frequencyCount + 1);
        computeSpectrum(plan, orbit, spectrum, range, kNoProgress, kNeverStop);
        drawSpectrum(plan, spectrum, scaleSpectrum(plan, range),
                     [this](std::int32_t column, std::int32_t row) { points.push_back({column, row}); }, kNeverStop);
    }

    std::int32_t maxRow(std::size_t from = 0) const
    {
        std::int32_t highest = -1;
        for (std::size_t i = from; i < points.size(); ++i) {
            highest = std::max(highest, points[i].row);
        }
        return highest;
    }

    PowerSpectrumPlan plan;
    std::vector<long double> spectrum;
    SpectrumRange range;
    std::vector<SpectrumPoint> points;
};

TEST(PowerSpectrumKernel, PicturesOfWholeCalculations)
{
    struct Case {
        const char* name;
        long double x0;
        std::int32_t iterations, kStart, kEnd, logarithmic;
        std::size_t points;
        std::int32_t lowestRow, highestRow;
    };
    const long double golden = PowerSpectrumInput{}.x0;
    const Case cases[] = {
        // The full height is used on both scales.
        {"defaults, linear", golden, 1000, 1, 1000, 0, 1000, 0, 399},
        {"defaults, logarithmic", golden, 1000, 1, 1000, 1, 1000, 0, 399},
        // All powers zero: the linear scale is infinite, 0 × ∞ gives row 0;
        // the logarithmic scale leaves every zero out.
        {"zero orbit, linear", 0.0L, 200, 1, 200, 0, 200, 0, 0},
        {"zero orbit, logarithmic", 0.0L, 200, 1, 200, 1, 0, 0, 0},
        // S × (399 / S) rounds to 399 for this power.
        {"one frequency, linear", golden, 200, 5, 5, 0, 1, 399, 399},
        {"one frequency, logarithmic: maxS = minS", golden, 200, 5, 5, 1, 0, 0, 0},
        {"unknown scale flag", golden, 200, 1, 200, 2, 0, 0, 0},
        {"no frequencies", golden, 200, 9, 5, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        PowerSpectrumInput input;
        input.x0 = c.x0;
        input.iterations = c.iterations;
        input.kStart = c.kStart;
        input.kEnd = c.kEnd;
        input.logarithmic = c.logarithmic;
        const SpectrumPicture picture(input);
        ASSERT_EQ(picture.points.size(), c.points) << c.name;
        if (c.points == 0) {
            continue;
        }
        std::int32_t lowest = picture.points.front().row;
        for (const SpectrumPoint& p : picture.points) {
            lowest = std::min(lowest, p.row);
        }
        EXPECT_EQ(lowest, c.lowestRow) << c.name;
        EXPECT_EQ(picture.maxRow(), c.highestRow) << c.name;
        EXPECT_EQ(picture.points.front().column, 0) << c.name;
    }
}

TEST(PowerSpectrumKernel, ZeroFrequencyFlattensTheLinearPicture)
{
    // S(0) = (Σ s)² ≈ (1001 × 0.5)² for the orbit at λ = 4, some 300 times
    // the other powers: it takes row 399 and leaves them in rows 0 and 1.
    PowerSpectrumInput input;
    input.kStart = 0;
    const SpectrumPicture picture(input);
    long double sum = 0.0L;
    for (long double s : orbitOf(picture.plan)) {
        sum += s;
    }
    EXPECT_NEAR(static_cast<double>(picture.spectrum[0] / (sum * sum)), 1.0, 1e-15);
    EXPECT_EQ(picture.range.maxS, picture.spectrum[0]);
    EXPECT_EQ(picture.points[0].row, 399);
    EXPECT_LE(picture.maxRow(1), 1);
}

struct StopCase {
    const char* name;
    std::int32_t stopAtCall; // 0: never
    ColumnResult result;
    std::int32_t calls;   // stop tests made
    std::int32_t results; // frequencies stored or points drawn
};

TEST(PowerSpectrumKernel, StopIsTestedAfterEveryFrequencyAndBeforeEveryPoint)
{
    // Twelve frequencies; the progress step comes before each power.
    PowerSpectrumInput input;
    input.iterations = 40;
    input.kEnd = 12;
    const PowerSpectrumPlan plan = planPowerSpectrum(input);
    const std::vector<long double> orbit = orbitOf(plan);
    const StopCase cases[] = {
        {"after the first", 1, ColumnResult::Stopped, 1, 0},
        {"after the last", 12, ColumnResult::Stopped, 12, 11},
        {"never", 0, ColumnResult::Completed, 12, 12},
    };
    for (const StopCase& c : cases) {
        std::vector<long double> spectrum(plan.frequencyCount + 1, -1.0L);
        SpectrumRange range;
        std::int32_t steps = 0;
        std::int32_t calls = 0;
        const ColumnResult result = computeSpectrum(
            plan, orbit, spectrum, range, [&] { ++steps; }, [&] { return ++calls == c.stopAtCall; });
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(calls, c.calls) << c.name;
        EXPECT_EQ(steps, c.calls) << c.name;
        const auto stored = std::count_if(spectrum.begin(), spectrum.end(), [](long double s) { return s >= 0.0L; });
        EXPECT_EQ(stored, c.results) << c.name;
        if (c.results > 0) {
            EXPECT_EQ(range.maxS, *std::max_element(spectrum.begin(), spectrum.begin() + c.results)) << c.name;
        }
    }

    std::vector<long double> spectrum(plan.frequencyCount);
    SpectrumRange range;
    computeSpectrum(plan, orbit, spectrum, range, kNoProgress, kNeverStop);
    const StopCase drawCases[] = {
        {"before the first point", 1, ColumnResult::Stopped, 1, 0},
        {"before the last point", 12, ColumnResult::Stopped, 12, 11},
        {"never", 0, ColumnResult::Completed, 12, 12},
    };
    for (const StopCase& c : drawCases) {
        std::int32_t calls = 0;
        std::int32_t points = 0;
        const ColumnResult result = drawSpectrum(
            plan, spectrum, scaleSpectrum(plan, range), [&](std::int32_t, std::int32_t) { ++points; },
            [&] { return ++calls == c.stopAtCall; });
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(calls, c.calls) << c.name;
        EXPECT_EQ(points, c.results) << c.name;
    }
    // With nothing to draw the stop flag is not consulted at all.
    std::int32_t calls = 0;
    EXPECT_EQ(drawSpectrum(
                  plan, spectrum, SpectrumScaling{}, [](std::int32_t, std::int32_t) {},
                  [&] { return ++calls > 0; }),
              ColumnResult::Completed);
    EXPECT_EQ(calls, 0);
}

TEST(PowerSpectrumKernel, PowersAreTheSameOnAnyThread)
{
    // Workers of a pool must reproduce the calculation thread's bits: the
    // extended precision of the FPU holds on every thread.
    const PowerSpectrumPlan plan = planPowerSpectrum(PowerSpectrumInput{});
    const std::vector<long double> orbit = orbitOf(plan);
    const std::int32_t ks[] = {1, 333, 999};
    long double here[3];
    long double there[3];
    for (int i = 0; i < 3; ++i) {
        here[i] = spectralPower(orbit, ks[i]);
    }
    std::thread worker([&] {
        for (int i = 2; i >= 0; --i) {
            there[i] = spectralPower(orbit, ks[i]);
        }
    });
    worker.join();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(std::memcmp(&here[i], &there[i], 10), 0) << ks[i];
    }
}

} // namespace
