// The worker pool runs every index of a batch exactly once, with the
// calling thread taking part, also while several callers share it.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "plot/WorkerPool.h"

namespace {

TEST(WorkerPool, EveryIndexRunsOnce)
{
    struct Case {
        std::size_t lanes;
        std::size_t count;
    };
    for (const Case c : {Case{1, 7}, Case{2, 1}, Case{3, 100}, Case{8, 1000}}) {
        WorkerPool pool(c.lanes);
        EXPECT_EQ(pool.lanes(), c.lanes);
        std::vector<std::atomic<int>> runs(c.count);
        pool.parallelFor(c.count, [&](std::size_t i) { ++runs[i]; });
        for (std::size_t i = 0; i < c.count; ++i)
            EXPECT_EQ(runs[i].load(), 1) << "lanes " << c.lanes << " index " << i;
    }
}

TEST(WorkerPool, CallersShareThePool)
{
    WorkerPool pool(4);
    constexpr std::size_t callers = 6;
    constexpr std::size_t count = 500;
    std::vector<std::atomic<long>> sums(callers);
    std::vector<std::thread> threads;
    for (std::size_t k = 0; k < callers; ++k) {
        threads.emplace_back([&, k] {
            for (int round = 0; round < 20; ++round)
                pool.parallelFor(count, [&](std::size_t i) { sums[k] += static_cast<long>(i); });
        });
    }
    for (std::thread& t : threads)
        t.join();
    for (std::size_t k = 0; k < callers; ++k)
        EXPECT_EQ(sums[k].load(), 20L * static_cast<long>(count * (count - 1) / 2)) << "caller " << k;
}

} // namespace
