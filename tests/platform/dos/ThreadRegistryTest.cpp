#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/dos/DosApi.h"
#include "platform/dos/ThreadRegistry.h"
#include "platform/dos/TestGate.h"

namespace {

class ThreadRegistryTest : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_TRUE(ThreadRegistry::instance().waitAllEnded(5000)); }

    ThreadRegistry& registry = ThreadRegistry::instance();
};

struct SettleCase {
    const char* call;
    ThreadState after;
};

class ThreadSettling : public ThreadRegistryTest, public ::testing::WithParamInterface<SettleCase> {};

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
    CallProbe probe{GetParam().call, ThreadState::Ended, ThreadState::Ended};
    TID tid = beginThread(&makeOneCall, 65536, &probe);
    ASSERT_NE(tid, 0u);
    ASSERT_EQ(DosWaitThread(&tid, DCWW_WAIT), NO_ERROR);
    EXPECT_EQ(probe.before, ThreadState::Starting);
    EXPECT_EQ(probe.after, GetParam().after);
    EXPECT_EQ(registry.stateOf(tid), ThreadState::Ended);
    EXPECT_FALSE(registry.hasStartingThreads());
}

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
    if (probe->settleFirst)
        registry.noteCall("GpiSetPel");
    registry.noteCall("WinInitialize");
    registry.noteCall("WinCreateMsgQueue");
    registry.noteQueueCreated();
    probe->afterQueue = registry.currentState();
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
    phases->settled.open();
    phases->finish.wait();
}

TEST_F(ThreadRegistryTest, TracksStartingAndLiveThreadsUntilTheyEnd)
{
    Phases phases;
    TID tid = beginThread(&settleWhenTold, 65536, &phases);
    ASSERT_NE(tid, 0u);
    EXPECT_TRUE(registry.hasStartingThreads());
    EXPECT_EQ(registry.stateOf(tid), ThreadState::Starting);
    EXPECT_EQ(registry.liveThreads(), 1u);

    phases.go.open();
    phases.settled.wait();
    EXPECT_FALSE(registry.hasStartingThreads());
    EXPECT_EQ(registry.stateOf(tid), ThreadState::Worker);
    EXPECT_EQ(registry.liveThreads(), 1u);
    EXPECT_FALSE(registry.waitAllEnded(20));

    phases.finish.open();
    EXPECT_TRUE(registry.waitAllEnded(5000));
    EXPECT_EQ(registry.liveThreads(), 0u);
    EXPECT_EQ(registry.stateOf(tid), ThreadState::Ended);
}

void doNothing(void*) {}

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
    EXPECT_EQ(seenInside, started);
    EXPECT_NE(started, mainTid);

    TID foreign = 0;
    std::thread other([&foreign] {
        foreign = ThreadRegistry::instance().currentTid();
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

// A long run starts a thread or two for every window: the registry keeps
// records of the running ones only, and still answers for those that ended.
TEST_F(ThreadRegistryTest, KeepsNoRecordOfEndedThreads)
{
    const std::size_t before = registry.keptRecords();
    std::vector<TID> ended;
    for (int i = 0; i < 300; ++i) {
        TID tid = beginThread(&doNothing, 0, nullptr);
        ASSERT_NE(tid, 0u);
        ASSERT_EQ(DosWaitThread(&tid, DCWW_WAIT), NO_ERROR);
        ended.push_back(tid);
    }
    EXPECT_EQ(registry.keptRecords(), before);

    Phases phases;
    TID running = beginThread(&settleWhenTold, 65536, &phases);
    ASSERT_NE(running, 0u);
    EXPECT_EQ(registry.keptRecords(), before + 1);
    for (TID tid : {ended.front(), ended.back()}) {
        EXPECT_EQ(registry.stateOf(tid), ThreadState::Ended);
        EXPECT_EQ(DosWaitThread(&tid, DCWW_NOWAIT), NO_ERROR);
    }
    EXPECT_EQ(registry.stateOf(running), ThreadState::Starting);
    EXPECT_EQ(DosWaitThread(&running, DCWW_NOWAIT), ERROR_THREAD_NOT_TERMINATED);
    TID notYetIssued = running + 1000;
    EXPECT_FALSE(registry.stateOf(notYetIssued).has_value());
    EXPECT_EQ(DosWaitThread(&notYetIssued, DCWW_NOWAIT), ERROR_INVALID_THREADID);

    phases.go.open();
    phases.finish.open();
    EXPECT_EQ(DosWaitThread(&running, DCWW_WAIT), NO_ERROR);
    EXPECT_EQ(registry.keptRecords(), before);
}

} // namespace
