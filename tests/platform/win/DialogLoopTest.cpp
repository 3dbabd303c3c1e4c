// The modal loop of dialogs: who is disabled while it runs, every way it
// ends and with which result, two dialogs in two threads at once, WM_QUIT
// and the close of the application while a dialog is open.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "DialogAppFixture.h"
#include "DialogThreadFixture.h"
#include "platform/input/InputRouter.h"
#include "platform/win/DialogApi.h"
#include "platform/win/WinApi.h"

namespace {

// Adds nothing to DialogAppFixture but a name for the tests. Nothing runs until a test calls
// start(), so each test picks its own closing mode before the application exists.
class DialogLoopTest : public DialogAppFixture {};

// Only the owner is disabled, and only while the dialog runs: not its
// frame, not the desktop, not the other windows.
TEST_F(DialogLoopTest, OnlyTheOwnerIsDisabledWhileTheDialogRuns)
{
    start();
    HWND owner = DialogTestApp::client(DialogSide::Main);
    ASSERT_TRUE(WinIsWindowEnabled(owner));
    ASSERT_NE(openDialog(FORM_DIALOG), NULLHANDLE);
    EXPECT_FALSE(WinIsWindowEnabled(owner));
    // A disabled window takes no mouse input, so the router has to refuse the click as well. This
    // shows that the disabling has an effect and is not just a flag.
    EXPECT_FALSE(InputRouter::click(owner, 5, 5, ClickKind::Single));
    // The cast gives HWND_DESKTOP the same type as the other entries; a braced list in a range-for
    // needs one common type.
    for (HWND other : {DialogTestApp::frame(DialogSide::Main), DialogTestApp::bystander(),
                       DialogTestApp::client(DialogSide::Second), static_cast<HWND>(HWND_DESKTOP)})
        EXPECT_TRUE(WinIsWindowEnabled(other)) << std::hex << other;
    // OK ends the dialog, and the owner must be enabled again by the time press returns.
    driver->press(DID_OK);
    EXPECT_TRUE(WinIsWindowEnabled(owner));
}

// One way to act on an open dialog. The action returns whether the driver could carry it out,
// which the test checks apart from the dialog's result.
struct EndCase {
    const char* name;
    std::function<bool(HeadlessDriver&)> act;
    // DialogTestApp::reset stores the same -1 as the result of each side, so a dialog that has not
    // ended yet reads as -1 without a special case.
    LONG result;  // -1: the dialog stays open
};

// googletest finds this overload through the argument's type and prints the row's name in a
// failure message instead of the raw bytes of the struct.
void PrintTo(const EndCase& row, std::ostream* out)
{
    *out << row.name;
}

class DialogEndTest : public DialogAppFixture, public ::testing::WithParamInterface<EndCase> {};

// The dialog window is destroyed with its end; help leaves it open.
TEST_P(DialogEndTest, EndsWithItsResult)
{
    // The dialog is opened afresh for every row, because most rows end it.
    const EndCase& row = GetParam();
    start();
    HWND dialog = openDialog(FORM_DIALOG);
    ASSERT_NE(dialog, NULLHANDLE);
    EXPECT_TRUE(row.act(*driver));
    EXPECT_EQ(DialogTestApp::result(DialogSide::Main), row.result);
    // This check and the next derive their expectation from the result. For "Ok" the result is
    // DID_OK, so no dialog may be open and the handle must be dead; for "HelpLeavesItOpen" it is
    // -1, so the dialog is still there and its handle still valid.
    EXPECT_EQ(driver->noDialog(), row.result != -1);
    EXPECT_EQ(WinIsWindow(0, dialog) != FALSE, row.result == -1);
}

// The dismissal from another thread passes 7, which belongs to no button here, to show that the
// value given to WinDismissDlg comes back unchanged as the result. It bypasses the driver's own
// actions, so it waits for idle itself before the test reads the result. The row names become part
// of the test names and must therefore be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, DialogEndTest,
    ::testing::Values(EndCase{"Ok", [](HeadlessDriver& d) { return d.press(DID_OK); }, DID_OK},
                      EndCase{"Cancel", [](HeadlessDriver& d) { return d.press(DID_CANCEL); }, DID_CANCEL},
                      EndCase{"Enter", [](HeadlessDriver& d) { return d.key("ENTER"); }, DID_OK},
                      EndCase{"Esc", [](HeadlessDriver& d) { return d.key("ESC"); }, DID_CANCEL},
                      EndCase{"SystemMenuClose", [](HeadlessDriver& d) { return d.closeDialog(); }, DID_CANCEL},
                      EndCase{"DismissFromAnotherThread",
                              [](HeadlessDriver& d) { return WinDismissDlg(d.activeDialog(), 7) && d.waitIdle(); }, 7},
                      EndCase{"HelpLeavesItOpen", [](HeadlessDriver& d) { return d.press(BUTTON_HELP); }, -1},
                      EndCase{"OtherPushButtonLeavesItOpen", [](HeadlessDriver& d) { return d.press(BUTTON_NO_TAB); },
                              -1}),
    [](const auto& info) { return std::string(info.param.name); });

// Each dialog runs in its own thread and disables only its own owner;
// ending one leaves the other running.
TEST_F(DialogLoopTest, TwoThreadsRunDialogsAtOnce)
{
    start();
    HWND first = openDialog(FORM_DIALOG, DialogSide::Main);
    HWND second = openDialog(FORM_DIALOG, DialogSide::Second);
    ASSERT_NE(first, NULLHANDLE);
    ASSERT_NE(second, NULLHANDLE);
    // The dialog opened last comes first in the list.
    EXPECT_EQ(driver->openDialogs(), (std::vector<HWND>{second, first}));
    // A window belongs to the queue of the thread that created it, so equal queues prove that the
    // dialog runs in its owner's thread, and different queues prove that two threads are at work.
    EXPECT_EQ(WinQueryQueueOf(first), WinQueryQueueOf(DialogTestApp::client(DialogSide::Main)));
    EXPECT_EQ(WinQueryQueueOf(second), WinQueryQueueOf(DialogTestApp::client(DialogSide::Second)));
    EXPECT_NE(WinQueryQueueOf(first), WinQueryQueueOf(second));
    EXPECT_FALSE(WinIsWindowEnabled(DialogTestApp::client(DialogSide::Main)));
    EXPECT_FALSE(WinIsWindowEnabled(DialogTestApp::client(DialogSide::Second)));
    EXPECT_TRUE(WinIsWindowEnabled(DialogTestApp::bystander()));

    // The second dialog is the active one, so the button of the first is pressed through its own
    // handle instead of through driver->press.
    EXPECT_TRUE(InputRouter::pressButton(WinWindowFromID(first, DID_OK)));
    // The press is handled in the application's thread. Without this wait the result could be read
    // before WinDlgBox has returned there.
    driver->waitIdle();
    EXPECT_EQ(DialogTestApp::result(DialogSide::Main), static_cast<LONG>(DID_OK));
    EXPECT_TRUE(WinIsWindowEnabled(DialogTestApp::client(DialogSide::Main)));
    EXPECT_FALSE(WinIsWindowEnabled(DialogTestApp::client(DialogSide::Second)));
    // The second dialog is still the active one, so the plain driver->press below reaches it.
    EXPECT_EQ(driver->activeDialog(), second);

    driver->press(DID_CANCEL);
    EXPECT_EQ(DialogTestApp::result(DialogSide::Second), static_cast<LONG>(DID_CANCEL));
    EXPECT_TRUE(WinIsWindowEnabled(DialogTestApp::client(DialogSide::Second)));
    EXPECT_TRUE(driver->noDialog());
}

// Closing the application ends a dialog that another thread runs: the
// quit message ends the dialog loop and then that thread's own loop.
TEST_F(DialogLoopTest, CloseOfTheApplicationEndsAnOpenDialog)
{
    start();
    ASSERT_NE(openDialog(FORM_DIALOG, DialogSide::Second), NULLHANDLE);
    // The close makes clientProc post WM_QUIT to the main client. The main loop ends, appMain
    // posts WM_QUIT to the second client, the dialog loop there ends with DID_CANCEL and queues
    // the message again, and that ends runLoop in secondThread.
    driver->closeMain();
    // Starts at a value that appMain does not return, so the 0 checked below must come from the
    // application's exit.
    int code = -1;
    ASSERT_TRUE(driver->waitExit(5000, &code));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(DialogTestApp::result(DialogSide::Second), static_cast<LONG>(DID_CANCEL));
}

// An application that ignores Cancel and closing while its dialog runs is
// still ended by the driver's teardown, which dismisses open dialogs.
TEST_F(DialogLoopTest, TeardownDismissesADialogThatRefusesToClose)
{
    start(Closing::Stubborn);
    ASSERT_NE(openDialog(FORM_DIALOG), NULLHANDLE);
    // Esc reaches recordingDialogProc as a command with DID_CANCEL, which it swallows in stubborn
    // mode; clientProc likewise drops the close while a dialog is running.
    driver->key("ESC");
    driver->closeMain();
    // Both conditions must hold before the teardown is tried; if the dialog had already gone, the
    // rest of the test would prove nothing.
    ASSERT_FALSE(driver->noDialog());
    ASSERT_TRUE(driver->running());
    driver->endApplication();
    EXPECT_FALSE(driver->running());
    // The result lives in a global of the test application, not in a window, so it can still be
    // read after the application has ended.
    EXPECT_EQ(DialogTestApp::result(DialogSide::Main), static_cast<LONG>(DID_CANCEL));
}

// Reads a dialog through the driver in the plain cases and in those where there is nothing to
// find: no dialog open, a title that does not appear, a control that is not there.
TEST_F(DialogLoopTest, DriverReadsTheActiveDialog)
{
    start();
    EXPECT_TRUE(driver->noDialog());
    EXPECT_EQ(driver->dialogTitle(), "");
    ASSERT_NE(openDialog(BARE_DIALOG), NULLHANDLE);
    EXPECT_TRUE(driver->waitDialog("Bare", 30000));
    // The short limit keeps this expected failure from holding up the test; the wait above
    // succeeds and may have a generous one.
    EXPECT_FALSE(driver->waitDialog("Form", 50));
    EXPECT_EQ(driver->controlText(LABEL), "Nothing to do");
    EXPECT_EQ(driver->checkState(4711), -1);
    // These are the ten entries, separators included, that StrippedSystemMenuKeepsMoveAndClose
    // counts before it deletes any.
    EXPECT_EQ(driver->dialogSystemMenu(),
              (std::vector<std::string>{"restore", "move", "size", "minimize", "maximize", "hide", "separator",
                                        "close", "separator", "window-list"}));
}

// Destroys the dialog on OK instead of dismissing it, so the loop loses its window without being
// given a result. The command must not go on to WinDefDlgProc, since the window no longer exists
// by then.
MRESULT destroyOnOk(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_COMMAND && SHORT1FROMMP(mp1) == DID_OK) {
        WinDestroyWindow(hwnd);
        return nullptr;
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

// Calls the dialog functions from the test's own thread, without the test application. A message
// posted before WinProcessDlg therefore waits in the queue and becomes the loop's input. Template
// 50 is a dialog with nothing but an OK button.
class DialogLoopThreadTest : public DialogThreadFixture {
protected:
    void SetUp() override
    {
        DialogThreadFixture::SetUp();
        DialogTemplate plain{50, "Plain", 0, 0, 100, 60, FCF_TITLEBAR | FCF_SYSMENU, 0, {}};
        const ULONG style = BS_PUSHBUTTON | BS_DEFAULT | WS_TABSTOP | WS_VISIBLE;
        plain.controls = {{WC_BUTTON, DID_OK, "OK", 4, 4, 40, 14, style, 0}};
        ResourceTable::instance().addDialog(plain);
    }
};

// WM_QUIT ends the loop with DID_CANCEL and is queued again, unchanged, for
// the loop outside.
TEST_F(DialogLoopThreadTest, QuitEndsTheLoopAndIsPostedAgain)
{
    HWND dialog = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, nullptr, NULLHANDLE, 50, nullptr);
    ASSERT_NE(dialog, NULLHANDLE);
    // The message has to be posted first, since WinProcessDlg blocks this thread until the loop
    // ends. The parameters 7 and 9 differ so that the check below would notice lost or swapped
    // values.
    WinPostMsg(dialog, WM_QUIT, MPFROMLONG(7), MPFROMLONG(9));
    EXPECT_EQ(WinProcessDlg(dialog), DID_CANCEL);
    // The end of the loop only hides the dialog. Its window still exists, and the caller has to
    // destroy it, as the last line does.
    EXPECT_FALSE(WinIsWindowVisible(dialog));
    QMSG qmsg{};
    // No window or message filter is set, so this takes whatever comes first in the queue.
    // PM_REMOVE takes the quit message out, so none is left behind for a later loop.
    ASSERT_TRUE(WinPeekMsg(hab, &qmsg, NULLHANDLE, 0, 0, PM_REMOVE));
    EXPECT_EQ(qmsg.msg, WM_QUIT);
    EXPECT_EQ(qmsg.hwnd, dialog);
    EXPECT_EQ(LONGFROMMP(qmsg.mp1), 7u);
    EXPECT_EQ(LONGFROMMP(qmsg.mp2), 9u);
    WinDestroyWindow(dialog);
}

// When the window disappears under the loop there is no result to hand back, so WinProcessDlg has
// to return DID_ERROR instead of waiting for ever.
TEST_F(DialogLoopThreadTest, DestroyingTheDialogEndsItsLoop)
{
    HWND dialog = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, destroyOnOk, NULLHANDLE, 50, nullptr);
    ASSERT_NE(dialog, NULLHANDLE);
    WinPostMsg(dialog, WM_COMMAND, MPFROMSHORT(DID_OK), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
    EXPECT_EQ(WinProcessDlg(dialog), DID_ERROR);
    EXPECT_FALSE(WinIsWindow(hab, dialog));
}

// The system menu offers the platform's commands until the application
// deletes all but Move and Close; Close still ends the dialog.
TEST_F(DialogLoopThreadTest, StrippedSystemMenuKeepsMoveAndClose)
{
    HWND dialog = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, nullptr, NULLHANDLE, 50, nullptr);
    HWND menu = WinWindowFromID(dialog, FID_SYSMENU);
    MENUITEM item{};
    // The system menu holds a single top item, SC_SYSMENU; the commands are in the pull-down
    // attached to it, whose handle comes back in hwndSubMenu.
    ASSERT_TRUE(WinSendMsg(menu, MM_QUERYITEM, MPFROM2SHORT(SC_SYSMENU, FALSE), &item));
    HWND pullDown = item.hwndSubMenu;
    ASSERT_NE(pullDown, NULLHANDLE);
    SHORT count = SHORT1FROMMR(WinSendMsg(pullDown, MM_QUERYITEMCOUNT, nullptr, nullptr));
    EXPECT_EQ(count, 10);
    SHORT position = 0;
    // The position moves on only past an item that stays, because a deletion shifts the next item
    // into the same place. "restore" goes from 0, "move" is then at 0 and stays, "size" and the
    // following ones go from 1 until "close" arrives there. The count was read before the loop, so
    // each original item is looked at once.
    for (SHORT i = 0; i < count; ++i) {
        USHORT id = SHORT1FROMMR(WinSendMsg(pullDown, MM_ITEMIDFROMPOSITION, MPFROMSHORT(position), nullptr));
        if (id == SC_MOVE || id == SC_CLOSE)
            ++position;
        else
            WinSendMsg(menu, MM_DELETEITEM, MPFROM2SHORT(id, TRUE), nullptr);
    }
    std::vector<USHORT> left;
    // Nothing is deleted here, so the count may be read anew on each pass.
    for (SHORT i = 0; i < SHORT1FROMMR(WinSendMsg(pullDown, MM_QUERYITEMCOUNT, nullptr, nullptr)); ++i)
        left.push_back(SHORT1FROMMR(WinSendMsg(pullDown, MM_ITEMIDFROMPOSITION, MPFROMSHORT(i), nullptr)));
    EXPECT_EQ(left, (std::vector<USHORT>{SC_MOVE, SC_CLOSE}));
    // The item is chosen before the loop runs, so the close has to take effect once WinProcessDlg
    // is called.
    EXPECT_TRUE(InputRouter::selectSystemMenuItem(dialog, SC_CLOSE));
    EXPECT_EQ(WinProcessDlg(dialog), DID_CANCEL);
    WinDestroyWindow(dialog);
}

// One call that must fail. run wraps the call and widens its answer to ULONG, so that handles,
// results and BOOL values fit one table.
struct FailureCase {
    const char* name;
    // The function whose next call is made to fail, or nullptr when the arguments alone cause the
    // failure.
    const char* call;
    std::function<ULONG()> run;
    ULONG failed;
};

void PrintTo(const FailureCase& row, std::ostream* out)
{
    *out << row.name;
}

class DialogFailureTest : public DialogLoopThreadTest, public ::testing::WithParamInterface<FailureCase> {};

// A failing call reports failure and leaves no window (checked by the
// fixture).
TEST_P(DialogFailureTest, CallFailsCleanly)
{
    const FailureCase& row = GetParam();
    // The fault is armed after SetUp and directly before the call, so it cannot hit the
    // preparation instead.
    if (row.call)
        FaultInjector::instance().failNext(row.call);
    EXPECT_EQ(row.run(), row.failed);
}

// Takes the id so that one helper serves both the registered template 50 and 51, which SetUp does
// not add.
HWND loadPlain(ULONG id)
{
    return WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, nullptr, NULLHANDLE, id, nullptr);
}

// Each function has its own failure value: loading gives NULLHANDLE, WinDlgBox and WinProcessDlg
// give DID_ERROR, WinDismissDlg gives FALSE. The rows without a dialog pass the desktop, which is
// a valid window but not a dialog.
INSTANTIATE_TEST_SUITE_P(
    Table, DialogFailureTest,
    ::testing::Values(
        FailureCase{"LoadInjected", "WinLoadDlg", [] { return static_cast<ULONG>(loadPlain(50)); }, NULLHANDLE},
        FailureCase{"LoadUnknownTemplate", nullptr, [] { return static_cast<ULONG>(loadPlain(51)); }, NULLHANDLE},
        FailureCase{"DlgBoxInjected", "WinDlgBox",
                    [] { return WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, nullptr, NULLHANDLE, 50, nullptr); }, DID_ERROR},
        FailureCase{"DlgBoxUnknownTemplate", nullptr,
                    [] { return WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, nullptr, NULLHANDLE, 51, nullptr); }, DID_ERROR},
        FailureCase{"ProcessInjected", "WinProcessDlg",
                    [] {
                        HWND dialog = loadPlain(50);
                        ULONG result = WinProcessDlg(dialog);
                        // The failed WinProcessDlg leaves the dialog in place. It must be
                        // destroyed here, or the fixture would find a window left over.
                        WinDestroyWindow(dialog);
                        return result;
                    },
                    DID_ERROR},
        FailureCase{"ProcessNoDialog", nullptr, [] { return WinProcessDlg(HWND_DESKTOP); }, DID_ERROR},
        FailureCase{"DismissInjected", "WinDismissDlg",
                    [] {
                        // Loading is not the armed call, so it succeeds, and the fault waits for
                        // WinDismissDlg.
                        HWND dialog = loadPlain(50);
                        ULONG result = WinDismissDlg(dialog, DID_OK);
                        WinDestroyWindow(dialog);
                        return result;
                    },
                    FALSE},
        FailureCase{"DismissNoDialog", nullptr, [] { return WinDismissDlg(HWND_DESKTOP, DID_OK); }, FALSE}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
