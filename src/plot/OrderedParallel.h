// Independent units of a calculation (columns, frequencies, lags) computed
// on the worker pool in batches and handed on in unit order, so drawing and
// progress keep the order of a single thread and the picture does not
// depend on the number of threads.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "plot/WorkerPool.h"

// compute(unit, result) fills a Result for one unit on any thread;
// consume(unit, result) runs on the calling thread in unit order and
// returns `go` to go on; anything else ends the run and is returned.
template <typename Result, typename Status, typename ComputeFn, typename ConsumeFn>
Status computeInOrder(std::size_t count, Status go, ComputeFn&& compute, ConsumeFn&& consume)
{
    WorkerPool& pool = WorkerPool::instance();
    const std::size_t batch = std::max<std::size_t>(1, pool.lanes() * 4);
    std::vector<Result> results(std::min(count, batch));
    for (std::size_t first = 0; first < count; first += batch) {
        const std::size_t n = std::min(batch, count - first);
        pool.parallelFor(n, [&](std::size_t i) { compute(first + i, results[i]); });
        for (std::size_t i = 0; i < n; ++i) {
            const Status status = consume(first + i, results[i]);
            if (status != go)
                return status;
        }
    }
    return go;
}
