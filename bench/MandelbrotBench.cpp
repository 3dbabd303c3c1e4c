// Wall time of a Mandelbrot picture, side by side in one run: the boundary
// scan with counts computed ahead on every lane of the worker pool, the
// same scan on one thread, and the brute force that iterates every pixel on
// the pool (rows handed out one at a time, one orbit or two in lockstep per
// lane). The last table gives, for each view, the best wall time of each
// over the repetitions and the ratios to the scan on all lanes (above 1:
// the scan on all lanes is faster). Besides, the scan alone over counts all
// ready, the floor of its own work. VORLIX_THREADS pins the lanes.

#include "calc/mandelbrot/BoundaryScan.h"
#include "calc/mandelbrot/CountMapBuffer.h"
#include "calc/mandelbrot/EscapeCount.h"
#include "calc/mandelbrot/EscapeCountLanes.h"
#include "calc/mandelbrot/ScanWithCountsAhead.h"
#include "plot/WorkerPool.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr const char* kRate = "pictures";

// Views of 400 × 400 pixels: the default, a boundary zoom, a view mostly
// inside the set; and the full set at 1600 × 1600 pixels and 2000
// iterations, where iterating is cheap and the scan's own work dominates.
const MandelbrotViewport views[] = {
    MandelbrotViewport{},
    MandelbrotViewport{.xMin = -0.8L, .xMax = -0.7L, .yMin = 0.05L, .yMax = 0.15L},
    MandelbrotViewport{.xMin = -0.4L, .xMax = 0.1L, .yMin = -0.25L, .yMax = 0.25L},
    MandelbrotViewport{.iterations = 2000, .width = 1600, .height = 1600},
};
const char* const viewNames[] = {"default", "boundary-zoom", "interior", "full-1600"};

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

// The scan on one thread over a count map whose every count is ready, as
// if computed ahead (the copy into the map included): the floor of the
// scan's own work, which counting ahead cannot lower.
void scanCountsReady(benchmark::State& state, std::size_t view)
{
    const MandelbrotViewport& viewport = views[view];
    CountMapBuffer countMap;
    countMap.allocate(BoundaryScan::countMapCells(viewport));
    BoundaryScan counting(viewport, ColourMode::BlackWhite);
    counting.prepare(countMap.cells());
    const PixelEscapeCount counts = counting.escapeCounts();
    std::vector<IterationCount> ready(countMap.cells().size());
    for (std::int32_t y = 0; y < viewport.height; ++y) {
        for (std::int32_t x = 0; x < viewport.width; ++x) {
            ready[static_cast<std::size_t>(y) * static_cast<std::size_t>(viewport.width) +
                  static_cast<std::size_t>(x)] = kCountedAhead + counts(x, y);
        }
    }
    for (auto _ : state) {
        BoundaryScan scan(viewport, ColourMode::BlackWhite);
        scan.prepare(countMap.cells());
        std::copy(ready.begin(), ready.end(), countMap.cells().begin());
        NullSink sink;
        scan.scanPictureWith(counts, sink, [] { return false; }, [](std::int32_t) {});
    }
    setRate(state);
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

const char* const kinds[] = {"scan-all-lanes", "scan-one-thread", "every-pixel-all-lanes",
                              "every-pixel-all-lanes-lockstep"};

// The console output, then the table of best times and ratios.
class SideBySideReporter : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;

    void ReportRuns(const std::vector<Run>& reports) override
    {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) {
                continue;
            }
            const double ms = run.GetAdjustedRealTime();
            const auto [entry, fresh] = best_.try_emplace(run.run_name.function_name, ms);
            if (!fresh) {
                entry->second = std::min(entry->second, ms);
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::ostream& out = GetOutputStream();
        char line[200];
        std::snprintf(line, sizeof line, "\nbest wall time in ms (%zu lanes)\n%-14s %10s %10s %10s %10s %8s %8s %8s\n",
                      WorkerPool::instance().lanes(), "view", "scan all", "scan one", "every", "every 2x",
                      "one/all", "every/all", "2x/all");
        out << line;
        for (const char* view : viewNames) {
            double ms[4];
            for (int k = 0; k < 4; ++k) {
                const auto found = best_.find(std::string(kinds[k]) + "/" + view);
                ms[k] = found == best_.end() ? std::numeric_limits<double>::quiet_NaN() : found->second;
            }
            std::snprintf(line, sizeof line, "%-14s %10.2f %10.2f %10.2f %10.2f %8.2f %8.2f %8.2f\n", view, ms[0],
                          ms[1], ms[2], ms[3], ms[1] / ms[0], ms[2] / ms[0], ms[3] / ms[0]);
            out << line;
        }
        out.flush();
    }

private:
    std::map<std::string, double> best_;
};

} // namespace

int main(int argc, char** argv)
{
    for (std::size_t v = 0; v < std::size(views); ++v) {
        const std::string suffix = std::string("/") + viewNames[v];
        const std::string scanAll = kinds[0] + suffix;
        const std::string scanOne = kinds[1] + suffix;
        const std::string every = kinds[2] + suffix;
        const std::string everyLockstep = kinds[3] + suffix;
        benchmark::RegisterBenchmark(scanAll.c_str(), scanPicture, v, Lanes::All)->UseRealTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(scanOne.c_str(), scanPicture, v, Lanes::One)->UseRealTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("scan-counts-ready" + suffix).c_str(), scanCountsReady, v)->UseRealTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(every.c_str(), everyPixel, v, Orbits::One)->UseRealTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(everyLockstep.c_str(), everyPixel, v, Orbits::TwoInLockstep)->UseRealTime()->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const auto options = isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                               : benchmark::ConsoleReporter::OO_Tabular;
    SideBySideReporter reporter(options);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
