// Wall time of a Mandelbrot picture, side by side in one run: the boundary
// scan with counts computed ahead on every lane of the worker pool, the
// same scan on one thread, and the brute force that iterates every pixel on
// the pool (rows handed out one at a time, one orbit or two in lockstep per
// lane). The last table gives each pair's ratio of pictures per second
// (above 1: the first of the pair is faster). VORLIX_THREADS pins the lanes.
#include "RatioReporter.h"

#include "calc/mandelbrot/BoundaryScan.h"
#include "calc/mandelbrot/CountMapBuffer.h"
#include "calc/mandelbrot/EscapeCount.h"
#include "calc/mandelbrot/EscapeCountLanes.h"
#include "calc/mandelbrot/ScanWithCountsAhead.h"
#include "plot/WorkerPool.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr const char* kRate = "pictures";

// Views of 400 × 400 pixels: the default, a boundary zoom, a view mostly
// inside the set.
const MandelbrotViewport views[] = {
    MandelbrotViewport{},
    MandelbrotViewport{.xMin = -0.8L, .xMax = -0.7L, .yMin = 0.05L, .yMax = 0.15L},
    MandelbrotViewport{.xMin = -0.4L, .xMax = 0.1L, .yMin = -0.25L, .yMax = 0.25L},
};
const char* const viewNames[] = {"default", "boundary-zoom", "interior"};

// Drops the drawing.
struct NullSink {
    void setColour(std::int32_t) {}
    void setPel(std::int32_t x, std::int32_t y) { benchmark::DoNotOptimize(x + y); }
    void horizontalLine(std::int32_t x0, std::int32_t x1, std::int32_t y) { benchmark::DoNotOptimize(x0 + x1 + y); }
};

void setRate(benchmark::State& state)
{
    state.counters[kRate] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["lanes"] = static_cast<double>(WorkerPool::instance().lanes());
}

enum class Lanes { One, All };

// The scan's escape counts, telling how many pixels the scan iterated on its
// own thread; the lanes count ahead with the escape counts it derives from.
struct SelfCounted : PixelEscapeCount {
    std::size_t* iterated = nullptr;

    IterationCount operator()(std::int32_t x, std::int32_t y) const
    {
        ++*iterated;
        return PixelEscapeCount::operator()(x, y);
    }
};

void scanPicture(benchmark::State& state, std::size_t view, Lanes lanes)
{
    const MandelbrotViewport& viewport = views[view];
    CountMapBuffer countMap;
    countMap.allocate(BoundaryScan::countMapCells(viewport));
    WorkerPool single(1);
    WorkerPool& pool = lanes == Lanes::All ? WorkerPool::instance() : single;
    std::size_t iterated = 0;
    for (auto _ : state) {
        BoundaryScan scan(viewport, ColourMode::BlackWhite);
        scan.prepare(countMap.cells());
        NullSink sink;
        iterated = 0;
        const SelfCounted counts{scan.escapeCounts(), &iterated};
        scanWithCountsAhead(scan, pool, counts, sink, [] { return false; }, [](std::int32_t) {});
    }
    setRate(state);
    state.counters["scan-iterated-share"] =
        static_cast<double>(iterated) / static_cast<double>(BoundaryScan::countMapCells(viewport));
}

enum class Orbits { One, TwoInLockstep };

// Every pixel of every row, each row a task of the pool.
void everyPixel(benchmark::State& state, std::size_t view, Orbits orbits)
{
    const MandelbrotViewport& viewport = views[view];
    BoundaryScan scan(viewport, ColourMode::BlackWhite);
    CountMapBuffer countMap;
    countMap.allocate(BoundaryScan::countMapCells(viewport));
    scan.prepare(countMap.cells());
    const PixelEscapeCount counts = scan.escapeCounts();
    IterationCount* cells = countMap.cells().data();
    const auto width = static_cast<std::size_t>(viewport.width);
    WorkerPool& pool = WorkerPool::instance();
    for (auto _ : state) {
        pool.parallelFor(static_cast<std::size_t>(viewport.height), [&](std::size_t row) {
            const auto y = static_cast<std::int32_t>(row);
            if (orbits == Orbits::One) {
                for (std::int32_t x = 0; x < viewport.width; ++x)
                    cells[row * width + static_cast<std::size_t>(x)] = counts(x, y);
                return;
            }
            std::int32_t x = 0;
            escapeCountsInLockstep(
                counts,
                [&](PixelCursor& pixel) {
                    if (x == viewport.width)
                        return false;
                    pixel = PixelCursor{x, y, row * width + static_cast<std::size_t>(x)};
                    ++x;
                    return true;
                },
                [&](const PixelCursor& pixel, IterationCount n) { cells[pixel.cell] = n; }, [] { return true; });
        });
        benchmark::DoNotOptimize(cells[0]);
    }
    setRate(state);
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<RatioReporter::Pair> pairs;
    for (std::size_t v = 0; v < std::size(views); ++v) {
        const std::string suffix = std::string("/") + viewNames[v];
        const std::string timing = "/real_time";
        const std::string scanAll = "scan-all-lanes" + suffix;
        const std::string scanOne = "scan-one-thread" + suffix;
        const std::string every = "every-pixel-all-lanes" + suffix;
        const std::string everyLockstep = "every-pixel-all-lanes-lockstep" + suffix;
        benchmark::RegisterBenchmark(scanAll.c_str(), scanPicture, v, Lanes::All)->UseRealTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(scanOne.c_str(), scanPicture, v, Lanes::One)->UseRealTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(every.c_str(), everyPixel, v, Orbits::One)->UseRealTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(everyLockstep.c_str(), everyPixel, v, Orbits::TwoInLockstep)->UseRealTime()->Unit(benchmark::kMillisecond);
        pairs.push_back({scanAll + timing, every + timing});
        pairs.push_back({scanAll + timing, everyLockstep + timing});
        pairs.push_back({scanAll + timing, scanOne + timing});
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const auto options = isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                               : benchmark::ConsoleReporter::OO_Tabular;
    RatioReporter reporter(options, kRate, pairs);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
