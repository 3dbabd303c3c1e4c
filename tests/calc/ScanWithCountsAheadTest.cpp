// The boundary scan on the worker pool makes the one-thread scan's picture
// call for call: the same drawing, progress and stop tests in the same
// order, the same count map, at 1, 2, 3 and all lanes, completed or
// stopped anywhere. The one-thread scan is run as written (scanPicture);
// the brute force checks both where the scan's fill is exact.
#include "calc/mandelbrot/BoundaryScan.h"
#include "calc/mandelbrot/CountsAhead.h"
#include "calc/mandelbrot/ScanWithCountsAhead.h"
#include "plot/WorkerPool.h"
#include "MandelbrotReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

enum class Call { Colour, Pel, Line, StopCheck, Progress };

struct Event {
    Call call;
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::int32_t c = 0;
    bool operator==(const Event&) const = default;
};

// Everything the scan does outside, in one sequence; the stop test says
// yes at check number stopAtCheck (1 for the first).
struct Recorder {
    std::vector<Event> events;
    std::int64_t stopAtCheck = -1;
    std::int64_t checks = 0;

    void setColour(std::int32_t index) { events.push_back({Call::Colour, index}); }
    void setPel(std::int32_t x, std::int32_t y) { events.push_back({Call::Pel, x, y}); }
    void horizontalLine(std::int32_t x0, std::int32_t x1, std::int32_t y) { events.push_back({Call::Line, x0, x1, y}); }
    bool stopRequested()
    {
        events.push_back({Call::StopCheck});
        return ++checks == stopAtCheck;
    }
    void progress(std::int32_t percent) { events.push_back({Call::Progress, percent}); }
};

struct ScanRun {
    ScanResult result = ScanResult::NotPrepared;
    std::vector<Event> events;
    std::vector<IterationCount> countMap;
};

// The one-thread scan as the window ran it before the pool took part.
ScanRun scanAlone(const MandelbrotViewport& viewport, ColourMode mode, std::int64_t stopAtCheck = -1)
{
    ScanRun run;
    run.countMap.resize(BoundaryScan::countMapCells(viewport));
    BoundaryScan scan(viewport, mode);
    EXPECT_EQ(scan.prepare(run.countMap), ScanStart::Ready);
    Recorder recorder;
    recorder.stopAtCheck = stopAtCheck;
    run.result = scan.scanPicture(
        recorder, [&] { return recorder.stopRequested(); }, [&](std::int32_t p) { recorder.progress(p); });
    run.events = std::move(recorder.events);
    return run;
}

template <typename Pool>
ScanRun scanOnLanes(const MandelbrotViewport& viewport, ColourMode mode, Pool& pool, std::int64_t stopAtCheck = -1)
{
    ScanRun run;
    run.countMap.resize(BoundaryScan::countMapCells(viewport));
    BoundaryScan scan(viewport, mode);
    EXPECT_EQ(scan.prepare(run.countMap), ScanStart::Ready);
    Recorder recorder;
    recorder.stopAtCheck = stopAtCheck;
    run.result = scanWithCountsAhead(
        scan, pool, scan.escapeCounts(), recorder, [&] { return recorder.stopRequested(); },
        [&](std::int32_t p) { recorder.progress(p); });
    run.events = std::move(recorder.events);
    return run;
}

// The first event where two runs part, for the failure message.
std::string firstDifference(const std::vector<Event>& expected, const std::vector<Event>& got)
{
    const auto [e, g] = std::mismatch(expected.begin(), expected.end(), got.begin(), got.end());
    if (e == expected.end() && g == got.end()) {
        return "none";
    }
    return "at event " + std::to_string(e - expected.begin()) + " of " + std::to_string(expected.size()) + " / " +
           std::to_string(got.size());
}

void expectSameRun(const ScanRun& expected, const ScanRun& got, const std::string& name)
{
    EXPECT_EQ(got.result, expected.result) << name;
    EXPECT_TRUE(got.events == expected.events) << name << ": calls differ " << firstDifference(expected.events, got.events);
    EXPECT_TRUE(got.countMap == expected.countMap) << name << ": count maps differ";
}

// The count map as counts: a region of the set is filled with limit + 1.
std::vector<IterationCount> asCounts(std::vector<IterationCount> countMap, std::int32_t limit)
{
    std::replace(countMap.begin(), countMap.end(), static_cast<IterationCount>(limit) + 1,
                 static_cast<IterationCount>(limit));
    return countMap;
}

// Pools of 1, 2, 3 and every hardware lane, for one test.
struct Pools {
    std::vector<std::unique_ptr<WorkerPool>> pools;

    Pools()
    {
        const std::size_t hardware = std::max(4u, std::thread::hardware_concurrency());
        for (const std::size_t lanes : {std::size_t{1}, std::size_t{2}, std::size_t{3}, hardware}) {
            pools.push_back(std::make_unique<WorkerPool>(lanes));
        }
    }
};

std::string nameOf(const char* view, const WorkerPool& pool)
{
    return std::string(view) + " on " + std::to_string(pool.lanes()) + " lanes";
}

MandelbrotViewport view(long double xMin, long double xMax, long double yMin, long double yMax, std::int32_t width,
                        std::int32_t height, std::int32_t iterations = 500)
{
    return MandelbrotViewport{xMin, xMax, yMin, yMax, iterations, width, height};
}

enum class BruteForce { Equal, Islands };

TEST(ScanWithCountsAhead, SameCallsAndCountMapAsOneThread)
{
    const struct {
        const char* name;
        MandelbrotViewport viewport;
        ColourMode mode;
        BruteForce bruteForce;
    } cases[] = {
        {"default view", MandelbrotViewport{}, ColourMode::BlackWhite, BruteForce::Equal},
        {"default view in colour", MandelbrotViewport{}, ColourMode::Colour, BruteForce::Equal},
        {"boundary zoom in colour", view(-0.8L, -0.7L, 0.05L, 0.15L, 240, 180), ColourMode::Colour,
         BruteForce::Islands},
        {"boundary zoom, set only", view(-0.8L, -0.7L, 0.05L, 0.15L, 240, 180), ColourMode::SetOnly,
         BruteForce::Islands},
        {"cardioid interior", view(-0.3L, 0.1L, -0.2L, 0.2L, 150, 150), ColourMode::BlackWhite, BruteForce::Equal},
        {"odd size 37 x 23", view(-2.5L, 1.5L, -1.5L, 1.5L, 37, 23), ColourMode::Colour, BruteForce::Equal},
        {"2 x 2", view(-2.5L, 1.5L, -1.5L, 1.5L, 2, 2), ColourMode::Colour, BruteForce::Equal},
        {"one grid step and one more, 17 x 33", view(-1.5L, 0.5L, -0.75L, 0.0L, 17, 33), ColourMode::Colour,
         BruteForce::Equal},
        {"wide and thin 401 x 3", view(-2.5L, 1.5L, -0.1L, 0.1L, 401, 3), ColourMode::BlackWhite, BruteForce::Equal},
        {"tall and thin 3 x 301", view(-0.8L, -0.7L, -1.5L, 1.5L, 3, 301), ColourMode::SetOnly, BruteForce::Equal},
        {"odd limit 1001", view(-1.3L, -1.2L, -0.05L, 0.05L, 90, 70, 1001), ColourMode::BlackWhite,
         BruteForce::Equal},
    };
    Pools pools;
    for (const auto& c : cases) {
        const ScanRun alone = scanAlone(c.viewport, c.mode);
        ASSERT_EQ(alone.result, ScanResult::Completed) << c.name;
        if (c.bruteForce == BruteForce::Equal) {
            EXPECT_TRUE(asCounts(alone.countMap, c.viewport.iterations) == referenceCounts(c.viewport)) << c.name;
        }
        for (const auto& pool : pools.pools) {
            expectSameRun(alone, scanOnLanes(c.viewport, c.mode, *pool), nameOf(c.name, *pool));
        }
    }
}

TEST(ScanWithCountsAhead, StopKeepsWhatTheOneThreadScanHadDone)
{
    // Stops at the first check, in the first walks, in the middle, while
    // the set is walked, and at the last checks: the calls up to the stop
    // and the count map left are those of the one-thread scan, with no
    // count computed ahead left behind.
    const MandelbrotViewport viewport = view(-2.5L, 1.5L, -1.5L, 1.5L, 200, 160);
    const ScanRun full = scanAlone(viewport, ColourMode::Colour);
    const auto checks = static_cast<std::int64_t>(
        std::count_if(full.events.begin(), full.events.end(), [](const Event& e) { return e.call == Call::StopCheck; }));
    ASSERT_GT(checks, 40000);
    const std::int64_t stops[] = {1, 2, 300, 5000, checks / 2, checks - 3000, checks - 1, checks};
    Pools pools;
    for (const std::int64_t stop : stops) {
        const ScanRun alone = scanAlone(viewport, ColourMode::Colour, stop);
        ASSERT_EQ(alone.result, ScanResult::Stopped) << "stop at check " << stop;
        for (const auto& pool : pools.pools) {
            expectSameRun(alone, scanOnLanes(viewport, ColourMode::Colour, *pool, stop),
                          nameOf(("stop at check " + std::to_string(stop)).c_str(), *pool));
        }
    }
}

// The scan's escape counts, telling which pixels the scan iterated itself;
// counts ahead are made with the escape counts it derives from.
struct LoggedCounts : PixelEscapeCount {
    std::vector<std::size_t>* iterated = nullptr;
    std::int32_t width = 0;

    IterationCount operator()(std::int32_t x, std::int32_t y) const
    {
        iterated->push_back(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(x));
        return PixelEscapeCount::operator()(x, y);
    }
};

TEST(ScanWithCountsAhead, ScanTakesCountsComputedAheadInsteadOfIterating)
{
    const MandelbrotViewport viewport = view(-2.5L, 1.5L, -1.5L, 1.5L, 120, 90);
    const ScanRun alone = scanAlone(viewport, ColourMode::Colour);

    ScanRun run;
    run.countMap.resize(BoundaryScan::countMapCells(viewport));
    BoundaryScan scan(viewport, ColourMode::Colour);
    ASSERT_EQ(scan.prepare(run.countMap), ScanStart::Ready);
    CountsAhead ahead(viewport, run.countMap);
    for (std::size_t i = 0; i < ahead.chunkCount(); ++i) {
        ahead.runNextChunk(scan.escapeCounts());
    }
    std::vector<bool> countedAhead(run.countMap.size());
    for (std::size_t cell = 0; cell < run.countMap.size(); ++cell) {
        countedAhead[cell] = run.countMap[cell] != kNotComputed;
    }
    std::vector<std::size_t> iterated;
    Recorder recorder;
    run.result = scan.scanPictureWith(
        LoggedCounts{scan.escapeCounts(), &iterated, viewport.width}, recorder,
        [&] { return recorder.stopRequested(); }, [&](std::int32_t p) { recorder.progress(p); });
    run.events = std::move(recorder.events);

    expectSameRun(alone, run, "all counted ahead first");
    EXPECT_TRUE(std::none_of(iterated.begin(), iterated.end(), [&](std::size_t cell) { return countedAhead[cell]; }))
        << "a pixel counted ahead was iterated again";
    EXPECT_LT(iterated.size(), static_cast<std::size_t>(std::count(countedAhead.begin(), countedAhead.end(), false)));
    EXPECT_GT(std::count(countedAhead.begin(), countedAhead.end(), true), 0);
}

// A pool whose lanes are all elsewhere: every index runs on a thread of
// its own, none on the caller.
struct ElsewherePool {
    std::size_t lanes() const { return 4; }
    void parallelFor(std::size_t count, const std::function<void(std::size_t)>& task)
    {
        std::thread worker([&] {
            for (std::size_t i = 0; i < count; ++i) {
                task(i);
            }
        });
        worker.join();
    }
};

TEST(ScanWithCountsAhead, ScanRunsAfterwardsWhenTheCallerGetsNoIndex)
{
    const MandelbrotViewport viewport = view(-0.8L, -0.7L, 0.05L, 0.15L, 64, 48);
    ElsewherePool pool;
    expectSameRun(scanAlone(viewport, ColourMode::Colour), scanOnLanes(viewport, ColourMode::Colour, pool),
                  "caller without an index");
    expectSameRun(scanAlone(viewport, ColourMode::Colour, 700), scanOnLanes(viewport, ColourMode::Colour, pool, 700),
                  "caller without an index, stopped");
}

// A stop the lanes watch for: one that never shows leaves every call as
// the scan alone made them; one that shows while the refinement is counted
// (a stop flag already set, which the scan's own first test then meets)
// ends the counting and leaves what the scan alone leaves when stopped at
// its first test, on every pool, the lanes' counts forgotten.
TEST(ScanWithCountsAhead, WatchedStopEndsTheCountingBeforeTheScan)
{
    const MandelbrotViewport viewport = view(-2.5L, 1.5L, -1.5L, 1.5L, 200, 160);
    const struct {
        const char* name;
        bool shows;
        std::int64_t stopAtCheck;
    } cases[] = {{"never shows", false, -1}, {"shows at once", true, 1}};
    Pools pools;
    for (const auto& c : cases) {
        const ScanRun alone = scanAlone(viewport, ColourMode::Colour, c.stopAtCheck);
        for (const auto& pool : pools.pools) {
            ScanRun run;
            run.countMap.resize(BoundaryScan::countMapCells(viewport));
            BoundaryScan scan(viewport, ColourMode::Colour);
            ASSERT_EQ(scan.prepare(run.countMap), ScanStart::Ready);
            Recorder recorder;
            recorder.stopAtCheck = c.stopAtCheck;
            std::atomic<bool> watched{c.shows};
            run.result = scanWithCountsAhead(
                scan, *pool, scan.escapeCounts(), recorder, [&] { return recorder.stopRequested(); },
                [&](std::int32_t p) { recorder.progress(p); }, [&watched] { return watched.load(); });
            run.events = std::move(recorder.events);
            expectSameRun(alone, run, nameOf(c.name, *pool));
        }
    }
}

// The calling thread's head start: on a view whose chunks are cheap it
// takes the whole refinement and the contours; on one where a single chunk
// could cost more than the head start it counts nothing, so the scan and
// its progress begin at once.
TEST(ScanWithCountsAhead, HeadStartOnlyWhereChunksAreCheap)
{
    const struct {
        std::int32_t iterations;
        bool counts;
    } cases[] = {{2000, true}, {2000000, false}};
    for (const auto& c : cases) {
        MandelbrotViewport viewport = view(-2.5L, 1.5L, -1.5L, 1.5L, 200, 160);
        viewport.iterations = c.iterations;
        std::vector<IterationCount> countMap(BoundaryScan::countMapCells(viewport));
        BoundaryScan scan(viewport, ColourMode::Colour);
        ASSERT_EQ(scan.prepare(countMap), ScanStart::Ready);
        CountsAhead ahead(viewport, scan.countMap());
        std::int64_t counted = 0;
        countBeforeTheScan(ahead, viewport, [&](std::int32_t, std::int32_t) {
            ++counted;
            return IterationCount{1};
        });
        EXPECT_EQ(counted > 0, c.counts) << c.iterations << " iterations: " << counted << " pixels counted";
        EXPECT_EQ(ahead.boundariesTaken(), c.counts) << c.iterations << " iterations";
    }
}

TEST(ScanWithCountsAhead, UnpreparedScanComputesNothing)
{
    BoundaryScan scan(MandelbrotViewport{}, ColourMode::Colour);
    WorkerPool pool(3);
    Recorder recorder;
    EXPECT_EQ(scanWithCountsAhead(
                  scan, pool, scan.escapeCounts(), recorder, [&] { return recorder.stopRequested(); },
                  [&](std::int32_t p) { recorder.progress(p); }),
              ScanResult::NotPrepared);
    EXPECT_TRUE(recorder.events.empty());
}

} // namespace
