/*
 * Follows threads started with beginThread through the states ThreadRegistry gives them: Starting,
 * then Worker or QueueOwner, and Ended at the end. Thread bodies note what they see in a struct on
 * the test's stack, and the test reads it only after waiting for the thread, so the struct
 * outlives its user and needs no lock. The registry is one object shared by all tests, so the
 * teardown waits for every thread to end; otherwise the counts in the next test would be off.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/dos/DosApi.h"
#include "platform/dos/ThreadRegistry.h"
#include "platform/dos/TestGate.h"

namespace {

class ThreadRegistryTest : public ::testing::Test {
protected:
    // A thread still alive here fails the test that started it, not a later one.
    void TearDown() override { EXPECT_TRUE(ThreadRegistry::instance().waitAllEnded(5000)); }

    ThreadRegistry& registry = ThreadRegistry::instance();
};

// A call name and the state expected after a Starting thread makes that call first.
struct SettleCase {
    const char* call;
    ThreadState after;
};

class ThreadSettling : public ThreadRegistryTest, public ::testing::WithParamInterface<SettleCase> {};

// Filled in by the thread and read by the test once DosWaitThread has returned.
struct CallProbe {
    const char* call;
    ThreadState before;
    ThreadState after;
};

// Thread body: reports its state before and after making the probe's call.
void makeOneCall(void* p)
{
    auto* probe = static_cast<CallProbe*>(p);
    probe->before = ThreadRegistry::instance().currentState();
    ThreadRegistry::instance().noteCall(probe->call);
    probe->after = ThreadRegistry::instance().currentState();
}

TEST_P(ThreadSettling, FirstCallDecidesWhetherThreadSettles)
{
    // Both fields start as Ended, which no case expects, so a thread body that never ran cannot
    // pass.
    CallProbe probe{GetParam().call, ThreadState::Ended, ThreadState::Ended};
    TID tid = beginThread(&makeOneCall, 65536, &probe);
    ASSERT_NE(tid, 0u);
    ASSERT_EQ(DosWaitThread(&tid, DCWW_WAIT), NO_ERROR);
    EXPECT_EQ(probe.before, ThreadState::Starting);
    EXPECT_EQ(probe.after, GetParam().after);
    EXPECT_EQ(registry.stateOf(tid), ThreadState::Ended);
    EXPECT_FALSE(registry.hasStartingThreads());
}

// Gpi, Win and Dev calls settle a thread as a worker, except the two that lead up to a message
// queue. Dos calls and other names leave it Starting, and so does "Gp", which is too short to hold
// the whole Gpi prefix.
INSTANTIATE_TEST_SUITE_P(Calls, ThreadSettling,
                         ::testing::Values(SettleCase{"GpiSetPel", ThreadState::Worker},
                                           SettleCase{"WinPostMsg", ThreadState::Worker},
                                           SettleCase{"DevOpenDC", ThreadState::Worker},
                                           SettleCase{"WinInitialize", ThreadState::Starting},
                                           SettleCase{"WinCreateMsgQueue", ThreadState::Starting},
                                           SettleCase{"DosSleep", ThreadState::Starting},
                                           SettleCase{"alloc", ThreadState::Starting},
                                           SettleCase{"Gp", ThreadState::Starting}),
                         [](const ::testing::TestParamInfo<SettleCase>& info) { return std::string(info.param.call); });

struct QueueProbe {
    bool settleFirst;
    ThreadState afterQueue;
    ThreadState afterDrawing;
};

// Thread body: creates its queue (optionally after drawing) and draws.
void createQueue(void* p)
{
    auto* probe = static_cast<QueueProbe*>(p);
    ThreadRegistry& registry = ThreadRegistry::instance();
    // Drawing first turns the thread into a Worker, so that the queue is then created from that
    // state.
    if (probe->settleFirst)
        registry.noteCall("GpiSetPel");
    registry.noteCall("WinInitialize");
    registry.noteCall("WinCreateMsgQueue");
    // The two calls before this do not settle a Starting thread; reporting the created queue is
    // what makes it a QueueOwner.
    registry.noteQueueCreated();
    probe->afterQueue = registry.currentState();
    // A drawing call makes a Starting thread a Worker, but must not take ownership away from a
    // thread with a queue.
    registry.noteCall("GpiSetPel");
    probe->afterDrawing = registry.currentState();
}

TEST_F(ThreadRegistryTest, CreatingQueueMakesStartingOrWorkerThreadQueueOwner)
{
    for (bool settleFirst : {false, true}) {
        SCOPED_TRACE(settleFirst ? "worker" : "starting");
        QueueProbe probe{settleFirst, ThreadState::Ended, ThreadState::Ended};
        TID tid = beginThread(&createQueue, 65536, &probe);
        ASSERT_NE(tid, 0u);
        ASSERT_EQ(DosWaitThread(&tid, DCWW_WAIT), NO_ERROR);
        EXPECT_EQ(probe.afterQueue, ThreadState::QueueOwner);
        EXPECT_EQ(probe.afterDrawing, ThreadState::QueueOwner);
    }
}

// The test opens go and finish, the thread opens settled; together they hold the thread in each
// state while the test looks at it.
struct Phases {
    TestGate go;
    TestGate settled;
    TestGate finish;
};

// Thread body: settles when told, then stays alive until told to finish.
void settleWhenTold(void* p)
{
    auto* phases = static_cast<Phases*>(p);
    phases->go.wait();
    ThreadRegistry::instance().noteCall("GpiSetPel");
    // Opened only after the call is noted, so the test cannot look before the thread has settled.
    phases->settled.open();
    phases->finish.wait();
}

TEST_F(ThreadRegistryTest, TracksStartingAndLiveThreadsUntilTheyEnd)
{
    Phases phases;
    TID tid = beginThread(&settleWhenTold, 65536, &phases);
    ASSERT_NE(tid, 0u);
    // The thread is held at go, so these checks cannot race with its first call.
    EXPECT_TRUE(registry.hasStartingThreads());
    EXPECT_EQ(registry.stateOf(tid), ThreadState::Starting);
    EXPECT_EQ(registry.liveThreads(), 1u);

    phases.go.open();
    phases.settled.wait();
    EXPECT_FALSE(registry.hasStartingThreads());
    EXPECT_EQ(registry.stateOf(tid), ThreadState::Worker);
    EXPECT_EQ(registry.liveThreads(), 1u);
    // The thread is held at finish, so this wait must time out; the limit is short because it is
    // always used up.
    EXPECT_FALSE(registry.waitAllEnded(20));

    phases.finish.open();
    EXPECT_TRUE(registry.waitAllEnded(5000));
    EXPECT_EQ(registry.liveThreads(), 0u);
    EXPECT_EQ(registry.stateOf(tid), ThreadState::Ended);
}

void doNothing(void*) {}

// The body makes no calls, so nothing but its end can take the thread out of the starting ones.
TEST_F(ThreadRegistryTest, ThreadEndingWithoutSettlingIsNoLongerStarting)
{
    TID tid = beginThread(&doNothing, 0, nullptr);
    ASSERT_NE(tid, 0u);
    ASSERT_EQ(DosWaitThread(&tid, DCWW_WAIT), NO_ERROR);
    EXPECT_FALSE(registry.hasStartingThreads());
    EXPECT_EQ(registry.liveThreads(), 0u);
}

void reportOwnTid(void* p)
{
    *static_cast<TID*>(p) = ThreadRegistry::instance().currentTid();
}

TEST_F(ThreadRegistryTest, EveryThreadHasItsOwnStableId)
{
    const TID mainTid = registry.currentTid();
    EXPECT_NE(mainTid, 0u);
    EXPECT_EQ(registry.currentTid(), mainTid);

    TID seenInside = 0;
    TID started = beginThread(&reportOwnTid, 65536, &seenInside);
    ASSERT_NE(started, 0u);
    ASSERT_EQ(DosWaitThread(&started, DCWW_WAIT), NO_ERROR);
    // The id the thread sees for itself must be the one beginThread returned to its starter.
    EXPECT_EQ(seenInside, started);
    EXPECT_NE(started, mainTid);

    TID foreign = 0;
    std::thread other([&foreign] {
        foreign = ThreadRegistry::instance().currentTid();
        // Even a call that would settle a tracked thread must not create a record for this one.
        ThreadRegistry::instance().noteCall("GpiSetPel");
    });
    other.join();
    EXPECT_NE(foreign, 0u);
    EXPECT_NE(foreign, mainTid);
    EXPECT_NE(foreign, started);
    // Threads the layer did not start are not tracked or waitable.
    EXPECT_FALSE(registry.stateOf(foreign).has_value());
    EXPECT_EQ(registry.liveThreads(), 0u);
}

// Past ENDED_LIMIT the oldest ended thread loses its record but still reads
// as ended and can still be waited for: a driver that asks about a window
// thread of long ago must not take it for a thread it knows nothing of.
TEST_F(ThreadRegistryTest, ThreadEndedLongAgoStillReadsAsEnded)
{
    TID oldest = beginThread(&doNothing, 0, nullptr);
    ASSERT_NE(oldest, 0u);
    // DosWaitThread takes the id by pointer, so a copy is passed and oldest stays as it was for
    // the checks at the end.
    TID waited = oldest;
    ASSERT_EQ(DosWaitThread(&waited, DCWW_WAIT), NO_ERROR);
    // Each thread ends before the next starts, so with oldest there are ENDED_LIMIT + 1 ended
    // threads, one more than the limit.
    for (std::size_t i = 0; i < ThreadRegistry::ENDED_LIMIT; ++i) {
        TID tid = beginThread(&doNothing, 0, nullptr);
        ASSERT_NE(tid, 0u);
        ASSERT_EQ(DosWaitThread(&tid, DCWW_WAIT), NO_ERROR);
    }
    EXPECT_EQ(registry.stateOf(oldest), ThreadState::Ended);
    // Without waiting, success means that the thread is known to have ended, not that it is still
    // running or unknown.
    EXPECT_EQ(DosWaitThread(&oldest, DCWW_NOWAIT), NO_ERROR);
    EXPECT_EQ(DosWaitThread(&oldest, DCWW_WAIT), NO_ERROR);
}

} // namespace
