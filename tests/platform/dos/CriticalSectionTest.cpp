/*
 * Checks that the critical section is a recursive lock owned by one thread, and that a thread
 * ending inside gives it up. A second thread reports through a shared struct and a gate, so the
 * main test can look at it while it is still blocked.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "platform/dos/CriticalSection.h"
#include "platform/dos/DosApi.h"
#include "platform/dos/ThreadRegistry.h"
#include "platform/dos/TestGate.h"

namespace {

class CriticalSectionTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // A failed ASSERT can leave the section held; a contender would then stay blocked and the
        // wait below would fail.
        CriticalSection::releaseAll();
        EXPECT_TRUE(ThreadRegistry::instance().waitAllEnded(5000));
    }
};

TEST_F(CriticalSectionTest, IsRecursiveAndRejectsUnmatchedExit)
{
    EXPECT_EQ(DosExitCritSec(), ERROR_NOT_OWNER);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(DosEnterCritSec(), NO_ERROR);
    EXPECT_EQ(CriticalSection::depth(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(DosExitCritSec(), NO_ERROR);
    EXPECT_EQ(DosExitCritSec(), ERROR_NOT_OWNER);
    EXPECT_EQ(CriticalSection::depth(), 0);
}

// The plain fields are written before the gate opens and read after waiting on it. The flag is
// atomic because it is read while the thread still runs.
struct Contender {
    TestGate tried;
    bool lockFree = true;
    APIRET foreignExit = NO_ERROR;
    std::atomic<bool> entered{false};
};

// Thread body: probes the held critical section, then waits to enter it.
void contend(void* p)
{
    auto* contender = static_cast<Contender*>(p);
    // Drawing code takes the mutex directly; it must be kept out too.
    contender->lockFree = CriticalSection::mutex().try_lock();
    if (contender->lockFree)
        CriticalSection::mutex().unlock();
    contender->foreignExit = DosExitCritSec();
    contender->tried.open();
    DosEnterCritSec();
    contender->entered.store(true);
    DosExitCritSec();
}

TEST_F(CriticalSectionTest, KeepsOtherThreadsOutUntilLeft)
{
    Contender contender;
    ASSERT_EQ(DosEnterCritSec(), NO_ERROR);
    TID tid = beginThread(&contend, 65536, &contender);
    ASSERT_NE(tid, 0u);
    contender.tried.wait();
    EXPECT_FALSE(contender.lockFree);
    EXPECT_EQ(contender.foreignExit, ERROR_NOT_OWNER);
    // Gives the contender time to get in wrongly before the flag is checked.
    DosSleep(50);
    EXPECT_FALSE(contender.entered.load());

    // Leaving must come before waiting for the thread, or each would wait for the other.
    EXPECT_EQ(DosExitCritSec(), NO_ERROR);
    EXPECT_EQ(DosWaitThread(&tid, DCWW_WAIT), NO_ERROR);
    EXPECT_TRUE(contender.entered.load());
}

// Returns with two entries open, so the thread's end has to undo both.
void enterTwiceAndEnd(void*)
{
    DosEnterCritSec();
    DosEnterCritSec();
}

TEST_F(CriticalSectionTest, ThreadEndingInsideLeavesIt)
{
    TID tid = beginThread(&enterTwiceAndEnd, 65536, nullptr);
    ASSERT_NE(tid, 0u);
    ASSERT_EQ(DosWaitThread(&tid, DCWW_WAIT), NO_ERROR);
    ASSERT_TRUE(CriticalSection::mutex().try_lock());
    CriticalSection::mutex().unlock();
}

} // namespace
