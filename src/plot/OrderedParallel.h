// Independent units of a calculation (columns, frequencies, lags) computed
// on the worker pool and handed on in unit order, so drawing and progress
// keep the order of a single thread and the picture does not depend on the
// number of threads, nor on the number of processes a UnitShare spreads
// the units over.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "plot/CompletedUnits.h"
#include "plot/UnitBytes.h"
#include "plot/UnitShare.h"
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
Status computeLocally(std::size_t count, Status go, ComputeFn&& compute, ConsumeFn&& consume, std::size_t unitBytes = 0)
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

// Chunks a shared run is cut into per process: the gathering process takes
// the chunks in order, and with a few per process it finds most of the
// others' chunks ready when it comes to them.
inline constexpr std::size_t kChunksPerProcess = 8;

// The chunks of a shared run: chunk c holds the units from first(c) up to
// first(c + 1) and belongs to process c modulo the number of processes.
struct UnitChunks {
    std::size_t count = 0;
    std::size_t chunks = 0;
    std::size_t ranks = 1;

    UnitChunks(std::size_t units, std::size_t processes)
        : count(units), chunks(std::min(units, processes * kChunksPerProcess)), ranks(processes)
    {
    }
    std::size_t first(std::size_t chunk) const { return chunk * count / chunks; }
    std::size_t owner(std::size_t chunk) const { return chunk % ranks; }
    std::size_t chunkOf(std::size_t unit) const
    {
        std::size_t chunk = unit * chunks / count;
        while (first(chunk + 1) <= unit)
            ++chunk;
        while (first(chunk) > unit)
            --chunk;
        return chunk;
    }
    // The units of process `rank`, in order.
    std::vector<std::size_t> unitsOf(std::size_t rank) const
    {
        std::vector<std::size_t> units;
        for (std::size_t chunk = rank; chunk < chunks; chunk += ranks) {
            for (std::size_t unit = first(chunk); unit < first(chunk + 1); ++unit)
                units.push_back(unit);
        }
        return units;
    }
};

// A process other than the gathering one: computes its own units on its
// workers and sends each chunk's results once complete; the calculation
// goes on as if every unit had been consumed.
template <typename Result, typename Status, typename ComputeFn>
Status computeForGathering(UnitShare& share, std::uint32_t run, const UnitChunks& plan, Status go, ComputeFn& compute,
                           std::size_t unitBytes)
{
    const std::vector<std::size_t> units = plan.unitsOf(static_cast<std::size_t>(share.rank()));
    std::vector<std::byte> bytes;
    computeLocally<Result>(
        units.size(), go, [&](std::size_t i, Result& result) { compute(units[i], result); },
        [&](std::size_t i, const Result& result) {
            UnitWriter out(bytes);
            writeUnit(out, result);
            const std::size_t chunk = plan.chunkOf(units[i]);
            if (units[i] + 1 == plan.first(chunk + 1))
                share.send(run, std::exchange(bytes, {}));
            share.progress();
            return go;
        },
        unitBytes);
    return go;
}

// The gathering process: computes its own chunks on its workers and takes
// every other chunk from its process, each unit consumed in order.
template <typename Result, typename Status, typename ComputeFn, typename ConsumeFn>
Status gatherInOrder(UnitShare& share, std::uint32_t run, const UnitChunks& plan, Status go, ComputeFn& compute,
                     ConsumeFn& consume, std::size_t unitBytes)
{
    std::vector<std::byte> received;
    UnitReader reader(received);
    Result incoming{};
    return computeLocally<Result>(
        plan.count, go,
        [&](std::size_t unit, Result& result) {
            if (plan.owner(plan.chunkOf(unit)) == 0)
                compute(unit, result);
        },
        [&](std::size_t unit, const Result& result) {
            const std::size_t chunk = plan.chunkOf(unit);
            const std::size_t owner = plan.owner(chunk);
            if (owner == 0)
                return consume(unit, result);
            if (unit == plan.first(chunk)) {
                received = share.receive(static_cast<int>(owner), run);
                reader = UnitReader(received);
            }
            if (!readUnit(reader, incoming) || (unit + 1 == plan.first(chunk + 1) && !reader.atEnd()))
                share.abandon("process " + std::to_string(owner) + " sent results that do not fit its units");
            return consume(unit, static_cast<const Result&>(incoming));
        },
        unitBytes);
}

// computeLocally, or with a UnitShare installed, the units spread over its
// processes: the gathering process consumes every unit in order exactly
// as computeLocally would (so the picture is the same), the others only
// compute theirs and return `go`.
template <typename Result, typename Status, typename ComputeFn, typename ConsumeFn>
Status computeInOrder(std::size_t count, Status go, ComputeFn&& compute, ConsumeFn&& consume, std::size_t unitBytes = 0)
{
    UnitShare* share = UnitShare::installed();
    if (!share || share->ranks() < 2 || count == 0)
        return computeLocally<Result>(count, go, compute, consume, unitBytes);
    const std::uint32_t run = share->nextRun();
    const UnitChunks plan(count, static_cast<std::size_t>(share->ranks()));
    if (share->rank() != 0)
        return computeForGathering<Result>(*share, run, plan, go, compute, unitBytes);
    return gatherInOrder<Result>(*share, run, plan, go, compute, consume, unitBytes);
}
