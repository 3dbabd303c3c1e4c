// Speed of the power spectrum's direct sum against a bare loop of sinl and
// cosl over the same arguments, of the autocorrelation's lag sums four at a
// time against one at a time, and of the Mandelbrot boundary scan against
// a loop that iterates every pixel with the same escape count, each pair
// side by side in one run; the last table gives the ratios. The scan also
// reports the share of pixels it iterated.
#include "RatioReporter.h"

#include "calc/autocorrelation/AutocorrelationKernel.h"
#include "calc/mandelbrot/BoundaryScan.h"
#include "calc/mandelbrot/CountMapBuffer.h"
#include "calc/mandelbrot/EscapeCount.h"
#include "calc/spectrum/PowerSpectrumKernel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <unistd.h>

namespace {

// Each case builds its plan and buffers, runs its computation in the timed loop and then writes
// its work per second into the counter named here. The main function registers the cases and gives
// a RatioReporter the same counter name and the pairs of case names to compare. Both cases of a
// pair must claim the same amount of work per run, or their ratio would not be a speed-up. Inputs
// that both sides need, such as the orbit, the series and its mean, are computed before the loop,
// so they stay out of the time.
constexpr const char* kRate = "items";

void setRate(benchmark::State& state, double itemsPerRun)
{
    // The library divides a rate counter by the measured time, so the total over all runs goes in:
    // 1000 items a run and 50 runs in 2 seconds give 25000 per second. Call it after the timed
    // loop, when the iteration count is final.
    state.counters[kRate] =
        benchmark::Counter(itemsPerRun * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The default spectrum: (M + 1) × (N + 1) sine and cosine pairs.
void spectrumSum(benchmark::State& state)
{
    const PowerSpectrumPlan plan = planPowerSpectrum(PowerSpectrumInput{});
    std::vector<long double> orbit(spectrumOrbitLength(plan));
    // The orbit is filled once, outside the timed loop, so the rate covers the sums alone.
    computeSpectrumOrbit(plan, orbit);
    for (auto _ : state) {
        for (std::int32_t j = 0; j < plan.frequencyCount; ++j)
            benchmark::DoNotOptimize(spectralPower(orbit, plan.input.kStart + j));
    }
    setRate(state, static_cast<double>(plan.frequencyCount) * static_cast<double>(orbit.size()));
}

void spectrumBareLoop(benchmark::State& state)
{
    const PowerSpectrumPlan plan = planPowerSpectrum(PowerSpectrumInput{});
    // The same length as the orbit in spectrumSum, so that both cases report equal work.
    const auto samples = static_cast<std::int32_t>(spectrumOrbitLength(plan));
    const long double twoPi = 6.283185307179586;
    for (auto _ : state) {
        for (std::int32_t j = 0; j < plan.frequencyCount; ++j) {
            const std::int32_t k = plan.input.kStart + j;
            long double sum = 0.0L;
            for (std::int32_t n = 0; n < samples; ++n) {
                // The inner product comes first to bring n into long double before k multiplies
                // it; n * k in 32 bits would overflow for 50000 * 50000, for example.
                const long double a = ((n * twoPi) * k) / samples;
                sum += cosl(a) + sinl(a);
            }
            // Without this use of the sum the compiler could drop the whole inner loop.
            benchmark::DoNotOptimize(sum);
        }
    }
    setRate(state, static_cast<double>(plan.frequencyCount) * static_cast<double>(samples));
}

// The default autocorrelation's lags: W × L products.
AutocorrelationPlan autocorrelationPlan()
{
    return planAutocorrelation(AutocorrelationInput{});
}

void autocorrelationRate(benchmark::State& state, const AutocorrelationPlan& plan)
{
    // One product per lag and correlation step: 400 lags over 1000 steps count as 400000. Both
    // autocorrelation cases go through here, which keeps their ratio fair.
    setRate(state, static_cast<double>(plan.width) * static_cast<double>(plan.input.correlationIterations));
}

void autocorrelationSingleLags(benchmark::State& state)
{
    const AutocorrelationPlan plan = autocorrelationPlan();
    std::vector<long double> series(seriesLength(plan));
    // The stop test always answers false, so the series is computed to its end.
    computeSeries(plan, series, [] { return false; });
    const long double mean = orbitMean(plan);
    for (auto _ : state) {
        for (std::int32_t d = 0; d < plan.width; ++d)
            benchmark::DoNotOptimize(autocovariance(plan, series, mean, d));
    }
    autocorrelationRate(state, plan);
}

void autocorrelationLagGroups(benchmark::State& state)
{
    const AutocorrelationPlan plan = autocorrelationPlan();
    std::vector<long double> series(seriesLength(plan));
    computeSeries(plan, series, [] { return false; });
    const long double mean = orbitMean(plan);
    for (auto _ : state) {
        for (std::int32_t d = 0; d < plan.width; d += static_cast<std::int32_t>(kAutocorrelationLanes)) {
            // The last group may be short: with four lanes and a width of 10, the groups start at
            // 0, 4 and 8 and hold 4, 4 and 2 lags.
            const auto count = std::min<std::size_t>(kAutocorrelationLanes, static_cast<std::size_t>(plan.width - d));
            benchmark::DoNotOptimize(computeAutocovariances(plan, series, mean, d, count));
        }
    }
    autocorrelationRate(state, plan);
}

// Views of 400 × 400 pixels: the default, a boundary zoom, a view mostly
// inside the set.
const MandelbrotViewport views[] = {
    MandelbrotViewport{},
    MandelbrotViewport{.xMin = -0.8L, .xMax = -0.7L, .yMin = 0.05L, .yMax = 0.15L},
    MandelbrotViewport{.xMin = -0.4L, .xMax = 0.1L, .yMin = -0.25L, .yMax = 0.25L},
};

// Drops the drawing.
struct NullSink {
    void setColour(std::int32_t) {}
    // Using the coordinates keeps the compiler from removing the scan's work of finding them,
    // though nothing is drawn.
    void setPel(std::int32_t x, std::int32_t y) { benchmark::DoNotOptimize(x + y); }
    void horizontalLine(std::int32_t x0, std::int32_t x1, std::int32_t y) { benchmark::DoNotOptimize(x0 + x1 + y); }
};

void mandelbrotScan(benchmark::State& state, std::size_t view)
{
    const MandelbrotViewport& viewport = views[view];
    CountMapBuffer countMap;
    // Allocated once for all runs, so the timed loop does not pay for the memory.
    countMap.allocate(BoundaryScan::countMapCells(viewport));
    std::size_t iterated = 0;
    for (auto _ : state) {
        // A new scan is built and prepared for each picture, so this setup is part of the measured
        // time; mandelbrotEveryPixel does it once, before its loop.
        BoundaryScan scan(viewport, ColourMode::BlackWhite);
        scan.prepare(countMap.cells());
        NullSink sink;
        // Reset for each picture, so that after the loop it holds the last picture's count and not
        // a sum over all runs.
        iterated = 0;
        const PixelEscapeCount counts = scan.escapeCounts();
        scan.scanPictureWith(
            [&](std::int32_t x, std::int32_t y) {
                // Counted here, in the wrapper around the escape count, so each pixel the scan
                // asks for adds one.
                ++iterated;
                return counts(x, y);
            },
            sink, [] { return false; }, [](std::int32_t) {});
    }
    const double pixels = static_cast<double>(viewport.width) * viewport.height;
    // For example, 40000 iterated pixels of 160000 give a share of 0.25.
    state.counters["iterated-share"] = static_cast<double>(iterated) / pixels;
    // The rate counts all pixels of the view, not just the iterated ones, so pixels the scan
    // avoids iterating show up as speed.
    setRate(state, pixels);
}

void mandelbrotEveryPixel(benchmark::State& state, std::size_t view)
{
    const MandelbrotViewport& viewport = views[view];
    BoundaryScan scan(viewport, ColourMode::BlackWhite);
    CountMapBuffer countMap;
    countMap.allocate(BoundaryScan::countMapCells(viewport));
    scan.prepare(countMap.cells());
    const PixelEscapeCount counts = scan.escapeCounts();
    for (auto _ : state) {
        for (std::int32_t y = 0; y < viewport.height; ++y) {
            for (std::int32_t x = 0; x < viewport.width; ++x)
                benchmark::DoNotOptimize(counts(x, y));
        }
    }
    setRate(state, static_cast<double>(viewport.width) * viewport.height);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::RegisterBenchmark("spectrum/direct-sum", spectrumSum);
    benchmark::RegisterBenchmark("spectrum/bare-sinl-cosl", spectrumBareLoop);
    const char* names[] = {"default", "boundary-zoom", "interior"};
    benchmark::RegisterBenchmark("autocorrelation/single-lags", autocorrelationSingleLags);
    benchmark::RegisterBenchmark("autocorrelation/lag-groups", autocorrelationLagGroups);
    std::vector<RatioReporter::Pair> pairs{{"spectrum/direct-sum", "spectrum/bare-sinl-cosl"},
                                           {"autocorrelation/lag-groups", "autocorrelation/single-lags"}};
    // The bound is the length of both views and names, which are indexed together; a new view
    // needs a name at the same position and a higher bound.
    for (std::size_t v = 0; v < 3; ++v) {
        const std::string scan = std::string("mandelbrot/scan-") + names[v];
        const std::string every = std::string("mandelbrot/every-pixel-") + names[v];
        benchmark::RegisterBenchmark(scan.c_str(), mandelbrotScan, v)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(every.c_str(), mandelbrotEveryPixel, v)->Unit(benchmark::kMillisecond);
        pairs.push_back({scan, every});
    }
    benchmark::Initialize(&argc, argv);
    // Initialize has already taken the flags it knows out of argv, so whatever is left is a
    // mistyped or foreign argument and ends the run.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Colour codes go only to a terminal; output sent to a file or pipe stays plain text.
    const auto options = isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                               : benchmark::ConsoleReporter::OO_Tabular;
    RatioReporter reporter(options, kRate, pairs);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
