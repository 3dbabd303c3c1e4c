/*
 * Checks the exit list and DosExit by letting small routines append a letter and the number they
 * were given to one shared string. Comparing that string shows which routines ran, in what order
 * and with which argument. List, exit request and hook are process-wide, so the fixture resets
 * them around each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/dos/DosApi.h"
#include "platform/testing/FaultInjector.h"

namespace {

// What the exit routines and the exit hook did, in order.
std::string trace;

void routineA(ULONG reason)
{
    trace += "A" + std::to_string(reason);
}

void routineB(ULONG reason)
{
    trace += "B" + std::to_string(reason);
}

void routineC(ULONG reason)
{
    trace += "C" + std::to_string(reason);
}

void routineSignallingDone(ULONG)
{
    trace += DosExitList(EXLST_EXIT, nullptr) == NO_ERROR ? "done" : "fail";
}

void exitHook(ULONG code)
{
    trace += "H" + std::to_string(code);
}

class DosExitTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override
    {
        reset();
        FaultInjector::instance().clear();
    }

    static void reset()
    {
        // Running the list is what empties it. Leftover routines write to the trace while doing
        // so, which is why the trace is cleared last.
        runExitList(TC_EXIT);
        resetProcessExit();
        setProcessExitHook(nullptr);
        trace.clear();
    }
};

TEST_F(DosExitTest, RunsEachRoutineOnceInRegistrationOrder)
{
    ASSERT_EQ(DosExitList(EXLST_ADD, &routineB), NO_ERROR);
    // The extra bit changes neither the request nor the order: A is registered second and runs
    // second.
    ASSERT_EQ(DosExitList(EXLST_ADD | 0x8000, &routineA), NO_ERROR);
    ASSERT_EQ(DosExitList(EXLST_ADD, &routineC), NO_ERROR);
    // Registering B again succeeds but does not give it a second run or a new place.
    ASSERT_EQ(DosExitList(EXLST_ADD, &routineB), NO_ERROR);

    runExitList(7);
    EXPECT_EQ(trace, "B7A7C7");
    // The first run used up the list, so this one adds nothing.
    runExitList(7);
    EXPECT_EQ(trace, "B7A7C7");
}

TEST_F(DosExitTest, RemovedRoutineDoesNotRun)
{
    DosExitList(EXLST_ADD, &routineA);
    DosExitList(EXLST_ADD, &routineB);
    EXPECT_EQ(DosExitList(EXLST_REMOVE, &routineA), NO_ERROR);
    EXPECT_EQ(DosExitList(EXLST_REMOVE, &routineA), ERROR_INVALID_PARAMETER);
    runExitList(TC_EXIT);
    EXPECT_EQ(trace, "B0");
}

TEST_F(DosExitTest, RoutineMaySignalItIsDone)
{
    DosExitList(EXLST_ADD, &routineSignallingDone);
    DosExitList(EXLST_ADD, &routineA);
    runExitList(TC_EXIT);
    EXPECT_EQ(trace, "doneA0");
}

TEST_F(DosExitTest, RejectsInvalidRequests)
{
    EXPECT_EQ(DosExitList(EXLST_ADD, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(DosExitList(EXLST_REMOVE, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(DosExitList(9, &routineA), ERROR_INVALID_PARAMETER);
    runExitList(TC_EXIT);
    EXPECT_EQ(trace, "");
}

TEST_F(DosExitTest, ExitProcessRecordsCodeRunsExitListThenHook)
{
    // 99 differs from the exit code used below, so reading 3 later proves the call stored it.
    ULONG code = 99;
    EXPECT_FALSE(processExitRequested(&code));
    DosExitList(EXLST_ADD, &routineA);
    setProcessExitHook(&exitHook);

    // The call returns here instead of ending the process. Routine A gets reason 0, then the hook
    // gets code 3.
    EXPECT_EQ(DosExit(EXIT_PROCESS, 3), NO_ERROR);
    ASSERT_TRUE(processExitRequested(&code));
    EXPECT_EQ(code, 3u);
    EXPECT_EQ(trace, "A0H3");

    resetProcessExit();
    EXPECT_FALSE(processExitRequested(&code));
}

TEST_F(DosExitTest, ExitThreadAndFaultedExitChangeNothing)
{
    DosExitList(EXLST_ADD, &routineA);
    EXPECT_EQ(DosExit(EXIT_THREAD, 1), ERROR_INVALID_PARAMETER);
    FaultInjector::instance().failNext("DosExit");
    EXPECT_NE(DosExit(EXIT_PROCESS, 1), NO_ERROR);
    EXPECT_FALSE(processExitRequested(nullptr));
    // Routine A is still registered at this point; the fixture's reset runs it and then clears the
    // trace.
    EXPECT_EQ(trace, "");
}

} // namespace
