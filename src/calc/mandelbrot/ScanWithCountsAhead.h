// The boundary scan on every lane of a worker pool. The scan itself runs on
// the calling thread exactly as on its own: the same order, the same
// drawing and progress calls, the same stop tests. Every lane counts
// pixels ahead into the count map (CountsAhead), the calling thread too
// until the scan starts, and the scan takes a count from there instead of
// iterating when it is ready; so the picture and every call are those of
// the one-thread scan.
#pragma once

#include "calc/mandelbrot/BoundaryScan.h"
#include "calc/mandelbrot/CountsAhead.h"

#include <concepts>
#include <cstddef>
#include <functional>
#include <chrono>
#include <new>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>

// The least count of a pixel the scan iterated itself that asks the lanes
// for the blocks around it.
constexpr IterationCount kRequestingCount = 32;

// Any pool with lanes() and parallelFor(count, task), which runs task(i)
// for every i below count on its lanes, the calling thread among them.
template <typename P>
concept LanePool = requires(P& pool, std::size_t n, const std::function<void(std::size_t)>& task) {
    { pool.lanes() } -> std::convertible_to<std::size_t>;
    pool.parallelFor(n, task);
};

// A stop watch that never shows.
struct NoStopWatch {
    bool operator()() const { return false; }
};

// The longest the calling thread counts with the lanes before its scan
// starts, so that the scan's first drawing and progress come soon even on a
// costly view.
constexpr std::chrono::milliseconds kHeadStart{50};
// The most iterations a chunk of the calling thread's head start may cost
// (about the head start's time): a costlier chunk would hold back the scan.
constexpr long double kHeadStartChunkIterations = 5e7L;

// Counts chunks of the refinement and the contours on the calling thread
// until every one is taken, the head start is over, or the stop shows;
// nothing at all where one chunk could cost more than the head start.
template <typename CountFn>
void countBeforeTheScan(CountsAhead& ahead, const MandelbrotViewport& viewport, const CountFn& count)
{
    if (static_cast<long double>(CountsAhead::kChunkPixels) * viewport.iterations > kHeadStartChunkIterations)
        return;
    const auto end = std::chrono::steady_clock::now() + kHeadStart;
    while (!ahead.boundariesTaken() && !ahead.ended() && std::chrono::steady_clock::now() < end) {
        ahead.runNextChunk(count);
    }
}

// scan.scanPictureWith(count, sink, stopRequested, progress) of a prepared
// scan, with counts computed ahead on the pool's lanes; count must be safe
// to call from several threads. The calling thread first counts with the
// other lanes until every chunk of the refinement and the contours is
// taken (for a head start at most, see countBeforeTheScan): the scan's
// first walk around the set reaches every row of the picture, and each
// pixel of it the lanes have not counted yet is iterated on the scan's
// own thread, which no other lane can then share. stopShows, safe to call
// from every thread and never seen by the scan, ends that counting early
// (the scan then meets the stop at its own first test); the scan's
// stopRequested is called exactly as by the scan alone. With one lane, a
// limit too high for counts to wait in the count map, or no memory for
// the chunks' records, the scan runs alone. After a stop the count map
// holds what the scan alone would have left.
template <LanePool Pool, typename CountFn, MandelbrotSink Sink, typename StopFn, typename ProgressFn,
          typename StopWatch = NoStopWatch>
ScanResult scanWithCountsAhead(BoundaryScan& scan, Pool& pool, const CountFn& count, Sink& sink, StopFn&& stopRequested,
                               ProgressFn&& progress, StopWatch stopShows = {})
{
    const std::span<IterationCount> countMap = scan.countMap();
    if (pool.lanes() < 2 || !CountsAhead::fits(scan.viewport()) ||
        countMap.size() != BoundaryScan::countMapCells(scan.viewport())) {
        return scan.scanPictureWith(count, sink, stopRequested, progress);
    }
    std::optional<CountsAhead> made;
    try {
        made.emplace(scan.viewport(), countMap);
    } catch (const std::bad_alloc&) {
        return scan.scanPictureWith(count, sink, stopRequested, progress);
    }
    CountsAhead& ahead = *made;
    if constexpr (!std::is_same_v<StopWatch, NoStopWatch>) {
        ahead.watchStop(std::move(stopShows));
    }
    const std::thread::id caller = std::this_thread::get_id();
    // Written and read by the calling thread only.
    std::optional<ScanResult> result;
    // A costly pixel the scan had to iterate itself asks for the blocks
    // around it. A cheap one does not: a request touches memory the lanes
    // share, which costs more than a few iterations.
    auto countAsking = [&](std::int32_t x, std::int32_t y) {
        const IterationCount n = count(x, y);
        if (n >= kRequestingCount) {
            ahead.request(x, y);
        }
        return n;
    };
    auto runScan = [&] {
        countBeforeTheScan(ahead, scan.viewport(), count);
        result = scan.scanPictureWith(countAsking, sink, stopRequested, progress);
        ahead.abandon();
    };
    // One index more than chunks: the calling thread's first one is the
    // scan, whichever index it is.
    pool.parallelFor(ahead.chunkCount() + 1, [&](std::size_t) {
        if (std::this_thread::get_id() == caller && !result) {
            runScan();
        } else {
            ahead.runNextChunk(count);
        }
    });
    // The workers took every index: all counts are ready for the scan.
    if (!result) {
        runScan();
    }
    if (*result != ScanResult::Completed) {
        scan.forgetCountsAhead();
    }
    return *result;
}
