/*
 * Starts threads through beginThread and checks what DosWaitThread, DosSleep and ThreadRegistry
 * report about them. A thread body receives a pointer to a local of the test and writes its result
 * there, so the test must wait for the thread before it reads the result or lets the local go out
 * of scope. Tear-down clears injected faults, which live in a shared object, and expects the
 * registry to see every thread ended within a time limit.
 */
#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <chrono>

#include "platform/dos/DosApi.h"
#include "platform/dos/ThreadRegistry.h"
#include "platform/dos/TestGate.h"
#include "platform/testing/FaultInjector.h"

namespace {

class DosThreadsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        FaultInjector::instance().clear();
        EXPECT_TRUE(ThreadRegistry::instance().waitAllEnded(5000));
    }
};

constexpr std::size_t kMiB = 1024 * 1024;

class StackSize : public DosThreadsTest, public ::testing::WithParamInterface<ULONG> {};

// Reports the stack size of the thread it runs on. If the attributes cannot be read, the result
// stays 0 and the size checks in the test fail instead of passing on a stale value.
void measureStack(void* p)
{
    pthread_attr_t attr;
    std::size_t size = 0;
    if (pthread_getattr_np(pthread_self(), &attr) == 0) {
        pthread_attr_getstacksize(&attr, &size);
        pthread_attr_destroy(&attr);
    }
    *static_cast<std::size_t*>(p) = size;
}

TEST_P(StackSize, ThreadGetsAtLeastTheRequestedStack)
{
    std::size_t size = 0;
    TID tid = beginThread(&measureStack, GetParam(), &size);
    ASSERT_NE(tid, 0u);
    ASSERT_EQ(DosWaitThread(&tid, DCWW_WAIT), NO_ERROR);
    EXPECT_GE(size, GetParam());
    // One MiB is the floor whatever was asked for: a request of 0 or 65535 must still yield at
    // least 1048576 bytes.
    EXPECT_GE(size, kMiB);
}

// 16 * kMiB + 1 is one byte above a round size, so an implementation that rounded down to whole
// pages would fall short of the request.
INSTANTIATE_TEST_SUITE_P(Sizes, StackSize,
                         ::testing::Values(0u, 65535u, 128000u, 131070u, 4 * kMiB, 16 * kMiB + 1));

void setFlag(void* p)
{
    static_cast<std::atomic<bool>*>(p)->store(true);
}

TEST_F(DosThreadsTest, FaultedOrNullStartStartsNothing)
{
    std::atomic<bool> ran{false};
    FaultInjector::instance().failNext("beginThread");
    EXPECT_EQ(beginThread(&setFlag, 65536, &ran), 0u);
    // No fault is requested for this call; the null start function alone must make it return 0.
    EXPECT_EQ(beginThread(nullptr, 65536, &ran), 0u);
    EXPECT_EQ(ThreadRegistry::instance().liveThreads(), 0u);
    EXPECT_FALSE(ThreadRegistry::instance().hasStartingThreads());
    EXPECT_FALSE(ran.load());
}

struct Sleeper {
    TestGate release;
    std::atomic<bool> done{false};
};

void sleepThenFinish(void* p)
{
    auto* sleeper = static_cast<Sleeper*>(p);
    sleeper->release.wait();
    // Keeps the thread running for a while after the gate opens, so a DCWW_WAIT that returned too
    // early would find done still false.
    DosSleep(30);
    sleeper->done.store(true);
}

TEST_F(DosThreadsTest, WaitThreadReportsRunningBlocksUntilEndAndAnswersLateWaits)
{
    Sleeper sleeper;
    TID tid = beginThread(&sleepThenFinish, 65536, &sleeper);
    ASSERT_NE(tid, 0u);
    // The gate is still closed, so the thread cannot have ended and the answer does not depend on
    // timing.
    EXPECT_EQ(DosWaitThread(&tid, DCWW_NOWAIT), ERROR_THREAD_NOT_TERMINATED);

    sleeper.release.open();
    EXPECT_EQ(DosWaitThread(&tid, DCWW_WAIT), NO_ERROR);
    EXPECT_TRUE(sleeper.done.load());

    // The thread has ended and has already been waited for once, yet its id must keep answering
    // NO_ERROR in both modes.
    EXPECT_EQ(DosWaitThread(&tid, DCWW_WAIT), NO_ERROR);
    EXPECT_EQ(DosWaitThread(&tid, DCWW_NOWAIT), NO_ERROR);
}

TEST_F(DosThreadsTest, WaitThreadRejectsBadIdsAndOptions)
{
    TID unknown = 0x7FFFFFF0;
    EXPECT_EQ(DosWaitThread(&unknown, DCWW_WAIT), ERROR_INVALID_THREADID);
    EXPECT_EQ(DosWaitThread(&unknown, DCWW_NOWAIT), ERROR_INVALID_THREADID);
    TID self = ThreadRegistry::instance().currentTid();
    // A thread waiting for its own end would never return, so its own id is refused like an
    // unknown one.
    EXPECT_EQ(DosWaitThread(&self, DCWW_WAIT), ERROR_INVALID_THREADID);
    EXPECT_EQ(DosWaitThread(nullptr, DCWW_WAIT), ERROR_INVALID_PARAMETER);

    std::atomic<bool> ran{false};
    TID tid = beginThread(&setFlag, 65536, &ran);
    ASSERT_NE(tid, 0u);
    // The id is valid here, which leaves the option 7 as the only reason to refuse. The refused
    // call must not use up the thread: the next wait still succeeds.
    EXPECT_EQ(DosWaitThread(&tid, 7), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(DosWaitThread(&tid, DCWW_WAIT), NO_ERROR);
    EXPECT_TRUE(ran.load());
}

TEST_F(DosThreadsTest, SleepTakesAtLeastItsTimeAndZeroReturns)
{
    EXPECT_EQ(DosSleep(0), NO_ERROR);
    // steady_clock never goes backwards, so a change of the system time cannot spoil the
    // measurement.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(DosSleep(20), NO_ERROR);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
}

} // namespace
