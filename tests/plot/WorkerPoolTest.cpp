// The worker pool runs every index of a batch exactly once, with the
// calling thread taking part, also while several callers share it; a
// stream hands out no index at or beyond its limit; computeInOrder hands
// every unit on in order while the workers compute ahead, never further
// than its look-ahead, and leaves nothing running when it ends early.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "plot/OrderedParallel.h"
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

// Waits up to 30 s for a condition another thread makes true.
template <typename Condition>
bool eventually(Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
    return true;
}

TEST(WorkerPool, StreamHandsOutOnlyBelowItsLimit)
{
    WorkerPool pool(4);
    constexpr std::size_t count = 100;
    std::vector<std::atomic<int>> runs(count);
    std::atomic<std::size_t> total{0};
    {
        WorkerPool::Stream stream(pool, count, 10, [&](std::size_t i) {
            ++runs[i];
            ++total;
        });
        while (stream.runNext() == WorkerPool::Stream::Take::Ran) {
        }
        ASSERT_TRUE(eventually([&] { return total.load() == 10; }));
        EXPECT_EQ(stream.runNext(), WorkerPool::Stream::Take::NoneFree);
        stream.raiseLimit(5); // a lower limit changes nothing
        stream.raiseLimit(25);
        while (stream.runNext() == WorkerPool::Stream::Take::Ran) {
        }
        ASSERT_TRUE(eventually([&] { return total.load() == 25; }));
    }
    for (std::size_t i = 0; i < count; ++i)
        EXPECT_EQ(runs[i].load(), i < 25 ? 1 : 0) << "index " << i;
}

// A unit's result: its number, squared on whichever thread computed it.
struct Square {
    std::size_t unit = 0;
    std::size_t square = 0;
};

// Small results are held kLookAheadPerLane a lane ahead; results as large
// as the whole budget two a lane.
TEST(OrderedParallel, ConsumesEveryUnitInOrderWithinTheLookAhead)
{
    const std::size_t lanes = WorkerPool::instance().lanes();
    const struct {
        std::size_t unitBytes;
        std::size_t window;
    } lookAheads[] = {{0, lanes * kLookAheadPerLane}, {kLookAheadBytes, lanes * 2}};
    for (const auto [unitBytes, window] : lookAheads)
    for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{7}, window, 10 * window + 3}) {
        SCOPED_TRACE(::testing::Message() << unitBytes << " bytes a unit");
        std::atomic<std::size_t> consumed{0};
        std::atomic<std::size_t> furthestAhead{0};
        std::vector<std::size_t> order;
        bool resultsMatch = true;
        const int status = computeInOrder<Square>(
            count, 0,
            [&](std::size_t unit, Square& out) {
                const std::size_t ahead = unit - std::min(unit, consumed.load());
                std::size_t seen = furthestAhead.load();
                while (ahead > seen && !furthestAhead.compare_exchange_weak(seen, ahead)) {
                }
                out = Square{unit, unit * unit};
            },
            [&](std::size_t unit, const Square& in) {
                order.push_back(unit);
                resultsMatch = resultsMatch && in.unit == unit && in.square == unit * unit;
                ++consumed;
                return 0;
            },
            unitBytes);
        EXPECT_EQ(status, 0) << count << " units";
        EXPECT_TRUE(resultsMatch) << count << " units";
        ASSERT_EQ(order.size(), count);
        for (std::size_t i = 0; i < count; ++i)
            ASSERT_EQ(order[i], i) << count << " units";
        // Unit u is computed only once unit u − window has been consumed.
        EXPECT_LT(furthestAhead.load(), window) << count << " units";
    }
}

TEST(OrderedParallel, WorkersComputeAheadWhileTheCallerConsumes)
{
    // While the last unit of the first look-ahead is being consumed, unit
    // `window` is computed: the look-ahead has been renewed on the way (one
    // of its renewals may give up on a busy lock, not all), and the workers
    // do not wait for a batch to drain.
    if (WorkerPool::instance().lanes() == 1)
        GTEST_SKIP() << "no workers with one lane";
    const std::size_t window = WorkerPool::instance().lanes() * kLookAheadPerLane;
    std::atomic<bool> computedBeyond{false};
    bool seenWhileConsuming = false;
    computeInOrder<int>(
        3 * window, 0,
        [&](std::size_t unit, int& out) {
            out = static_cast<int>(unit);
            if (unit == window)
                computedBeyond = true;
        },
        [&](std::size_t unit, int) {
            if (unit == window - 1)
                seenWhileConsuming = eventually([&] { return computedBeyond.load(); });
            return 0;
        });
    EXPECT_TRUE(seenWhileConsuming);
}

TEST(OrderedParallel, EarlyEndLeavesNothingRunning)
{
    // Consume stops at unit 5 while the slow units after it are being
    // computed; they must be finished when computeInOrder returns, as they
    // use its storage.
    const std::size_t window = WorkerPool::instance().lanes() * kLookAheadPerLane;
    for (int round = 0; round < 20; ++round) {
        std::atomic<int> running{0};
        std::atomic<std::size_t> furthest{0};
        std::size_t lastConsumed = 0;
        const int status = computeInOrder<long>(
            100 * window, 0,
            [&](std::size_t unit, long& out) {
                ++running;
                std::size_t seen = furthest.load();
                while (unit > seen && !furthest.compare_exchange_weak(seen, unit)) {
                }
                // The units after the end take long enough to be in hand.
                const long work = unit <= 5 ? 1000 : 1000000;
                long sum = 0;
                for (long i = 0; i < work; ++i) {
                    sum += i ^ static_cast<long>(unit);
                    asm volatile("" : "+r"(sum)); // kept as a loop
                }
                out = sum;
                --running;
            },
            [&](std::size_t unit, long) {
                lastConsumed = unit;
                return unit == 5 ? 7 : 0;
            });
        EXPECT_EQ(status, 7);
        EXPECT_EQ(lastConsumed, 5u);
        EXPECT_EQ(running.load(), 0) << "round " << round;
        EXPECT_LT(furthest.load(), 5 + window) << "round " << round;
    }
}

} // namespace
