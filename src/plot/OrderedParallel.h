// Independent units of a calculation (columns, frequencies, lags) computed
// on the worker pool and handed on in unit order, so drawing and progress
// keep the order of a single thread and the picture does not depend on the
// number of threads.
#pragma once

#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

#include "plot/CompletedUnits.h"
#include "plot/WorkerPool.h"

// How many units the workers may compute ahead of the one being consumed,
// per lane: enough that a unit held up on a busy machine does not leave
// the workers idle, few enough that the results held stay small.
inline constexpr std::size_t kLookAheadPerLane = 16;

// What the results held ahead may take together, for units that say their
// size: a tall picture's columns then hold fewer units ahead, never fewer
// than two per lane.
inline constexpr std::size_t kLookAheadBytes = std::size_t{2} << 20;

// The look-ahead is renewed in steps of this share of it, so the workers
// are not woken for every unit consumed.
inline constexpr std::size_t kLookAheadSteps = 8;

// compute(unit, result) fills a Result for one unit on any thread;
// consume(unit, result) runs on the calling thread in unit order and
// returns `go` to go on; anything else ends the run and is returned.
// unitBytes, when not 0, is the storage one result holds.
//
// The workers compute ahead while the calling thread consumes, at most
// kLookAheadPerLane × lanes units beyond the one it consumes; while the
// unit it needs is still being computed, the calling thread computes one
// further ahead. The calling thread never waits for the pool's lock while
// a worker holds it, unless the unit it needs could not be handed out
// otherwise. On an early end, the units in hand are finished before
// returning (compute should test the stop flag itself).
template <typename Result, typename Status, typename ComputeFn, typename ConsumeFn>
Status computeInOrder(std::size_t count, Status go, ComputeFn&& compute, ConsumeFn&& consume,
                      std::size_t unitBytes = 0)
{
    WorkerPool& pool = WorkerPool::instance();
    if (pool.lanes() == 1 || count <= 1) {
        Result result{};
        for (std::size_t unit = 0; unit < count; ++unit) {
            compute(unit, result);
            const Status status = consume(unit, result);
            if (status != go)
                return status;
        }
        return go;
    }
    std::size_t perLane = kLookAheadPerLane;
    if (unitBytes > 0)
        perLane = std::clamp<std::size_t>(kLookAheadBytes / unitBytes / pool.lanes(), 2, kLookAheadPerLane);
    const std::size_t window = std::min(count, pool.lanes() * perLane);
    std::vector<Result> results(window);
    CompletedUnits completed(window);
    // Declared last: its end waits for the tasks that use the results.
    WorkerPool::Stream stream(pool, count, window, [&](std::size_t unit) {
        compute(unit, results[unit % window]);
        completed.markDone(unit);
    });
    const std::size_t renewEvery = std::max<std::size_t>(1, window / kLookAheadSteps);
    std::size_t allowed = window; // the stream's limit
    for (std::size_t unit = 0; unit < count; ++unit) {
        if (unit >= allowed) {
            // Renewals gave up on a busy lock until the unit needed is not
            // free: this one waits for the lock.
            stream.raiseLimit(unit + window);
            allowed = unit + window;
        }
        while (!completed.isDone(unit)) {
            switch (stream.runNext(WorkerPool::Stream::LockWait::IfFree)) {
            case WorkerPool::Stream::Take::Ran:
                break;
            case WorkerPool::Stream::Take::Busy:
                std::this_thread::yield();
                break;
            case WorkerPool::Stream::Take::NoneFree:
                completed.waitFor(unit);
                break;
            }
        }
        const Status status = consume(unit, results[unit % window]);
        if (status != go)
            return status;
        const std::size_t wanted = unit + 1 + window;
        if (wanted - allowed >= renewEvery &&
            stream.raiseLimit(wanted, WorkerPool::Stream::LockWait::IfFree))
            allowed = wanted;
    }
    return go;
}
