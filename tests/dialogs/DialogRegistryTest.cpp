// The registry of open item dialogs: order, capacity, release of the table,
// and many dialogs opened and closed in several threads at once.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "dialogs/CommandItem.h"
#include "dialogs/DialogRegistry.h"
#include "dialogs/ItemDialog.h"
#include "dialogs/RealField.h"
#include "platform/dos/BeepRecorder.h"
#include "platform/dos/DosApi.h"
#include "platform/dos/ThreadRegistry.h"
#include "platform/win/Desktop.h"
#include "platform/win/DialogApi.h"
#include "platform/win/ResourceTable.h"
#include "platform/win/WinApi.h"
#include "resources/DialogTemplates.h"
#include "resources/dlg.h"

namespace {

// Makes distinct pointers, 16 bytes apart: number 1 is 0x1010, number 2 is 0x1020. No object lies
// behind them, so they may be stored and compared but never dereferenced.
ItemDialog* fakeDialog(int n)
{
    return reinterpret_cast<ItemDialog*>(static_cast<std::uintptr_t>(0x1000 + 16 * n));
}

class DialogRegistryTest : public ::testing::Test {
protected:
    // The table exists only while something is registered, so each test has to unregister all it
    // registered, or it fails here.
    void TearDown() override
    {
        EXPECT_FALSE(DialogRegistry::tableExists()) << "the table was not released";
        EXPECT_FALSE(DialogRegistry::busy());
    }
};

TEST_F(DialogRegistryTest, LookupFindsTheFirstEntryOfAWindowUntilItIsRemoved)
{
    EXPECT_EQ(DialogRegistry::lookup(5), nullptr);
    ASSERT_TRUE(DialogRegistry::registerDialog(5, fakeDialog(1)));
    ASSERT_TRUE(DialogRegistry::registerDialog(6, fakeDialog(2)));
    ASSERT_TRUE(DialogRegistry::registerDialog(5, fakeDialog(3)));
    EXPECT_EQ(DialogRegistry::lookup(5), fakeDialog(1));
    EXPECT_EQ(DialogRegistry::lookup(6), fakeDialog(2));
    // Removes just the first entry of window 5; the later one under the same handle then comes to
    // light.
    DialogRegistry::unregister(5);
    EXPECT_EQ(DialogRegistry::lookup(5), fakeDialog(3));
    // Window 7 was never registered: the call must leave the others alone.
    DialogRegistry::unregister(7);
    EXPECT_EQ(DialogRegistry::lookup(6), fakeDialog(2));
    DialogRegistry::unregister(5);
    DialogRegistry::unregister(6);
    EXPECT_EQ(DialogRegistry::lookup(6), nullptr);
}

TEST_F(DialogRegistryTest, HoldsAtMost499Dialogs)
{
    for (int i = 1; i <= 499; ++i)
        ASSERT_TRUE(DialogRegistry::registerDialog(static_cast<HWND>(i), fakeDialog(i))) << i;
    // The table is full with 499 entries, so the 500th is refused and leaves no trace in the
    // lookup.
    EXPECT_FALSE(DialogRegistry::registerDialog(500, fakeDialog(500)));
    EXPECT_EQ(DialogRegistry::lookup(499), fakeDialog(499));
    EXPECT_EQ(DialogRegistry::lookup(500), nullptr);
    // Any freed place can be used again, not just the last one.
    DialogRegistry::unregister(1);
    EXPECT_TRUE(DialogRegistry::registerDialog(500, fakeDialog(500)));
    for (int i = 2; i <= 500; ++i)
        DialogRegistry::unregister(static_cast<HWND>(i));
}

// A thread that opens and cancels item dialogs one after the other.
void openAndCloseDialogs(void* failures)
{
    // Four threads share this counter, hence the atomic; the test itself checks it after they have
    // ended.
    auto* failed = static_cast<std::atomic<int>*>(failures);
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    for (int round = 0; round < 10; ++round) {
        RealField lambdaMin(IDC_LM_LAMBDA_MIN);
        RealField lambdaMax(IDC_LM_LAMBDA_MAX);
        CommandItem cancel(DID_CANCEL);
        // The null pointer ends the list, as no count is passed.
        DialogItem* items[] = {&lambdaMin, &lambdaMax, &cancel, nullptr};
        ItemDialog dialog(items);
        if (!dialog.load(HWND_DESKTOP, NULLHANDLE, IDD_LOGISTIC_MAP)) {
            ++*failed;
            continue;
        }
        if (DialogRegistry::lookup(dialog.dialogWindow) != &dialog)
            ++*failed;
        // Posted before process() runs, so the command already waits in this thread's queue and
        // the dialog ends without any user input.
        WinPostMsg(dialog.dialogWindow, WM_COMMAND, MPFROMSHORT(DID_CANCEL), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
        if (dialog.process() != static_cast<LONG>(DID_CANCEL))
            ++*failed;
        // Saved before destroy(), since the handle is needed to check that the entry is gone.
        HWND window = dialog.dialogWindow;
        dialog.destroy();
        if (DialogRegistry::lookup(window) != nullptr)
            ++*failed;
    }
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
}

TEST_F(DialogRegistryTest, ManyDialogsInSeveralThreadsLeaveTheRegistryEmpty)
{
    Desktop::instance().reset(1024, 768);
    loadDialogTemplates();
    std::atomic<int> failures{0};
    std::vector<TID> threads;
    for (int i = 0; i < 4; ++i)
        threads.push_back(beginThread(openAndCloseDialogs, 256 * 1024, &failures));
    // All threads are waited for because they write to FAILURES, which lives on this stack.
    for (TID tid : threads)
        DosWaitThread(&tid, DCWW_WAIT);
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(ThreadRegistry::instance().liveThreads(), 0u);
    ResourceTable::instance().clear();
    Desktop::instance().reset(1024, 768);
}

TEST_F(DialogRegistryTest, CommandsForAnUnknownDialogBeepFiveTimesAt120Hz)
{
    BeepRecorder::instance().clear();
    // Recording without real time saves the half second that five beeps of 100 ms would last; Real
    // is set again at the end for other tests.
    BeepRecorder::instance().setTiming(BeepTiming::Instant);
    ItemDialog::itemDialogProc(0x7777, WM_COMMAND, MPFROMSHORT(1), nullptr);
    std::vector<BeepRecord> beeps = BeepRecorder::instance().beeps();
    EXPECT_EQ(beeps, std::vector<BeepRecord>(5, BeepRecord{120, 100}));
    BeepRecorder::instance().clear();
    BeepRecorder::instance().setTiming(BeepTiming::Real);
}

}  // namespace
