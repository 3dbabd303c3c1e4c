/*
 * Runs a small window application with two threads, whose dialogs a test opens from outside and
 * whose messages it can read back. open posts UM_OPENDIALOG to the client of one side; clientProc
 * then calls WinDlgBox in the thread that owns this client, and recordingDialogProc logs what the
 * dialog is told. The test thread reads while the window threads write, so handles, modes and
 * results are atomics and the log has a mutex. reset must come before appMain starts, because it
 * clears the handles that both threads publish.
 */
#include "DialogTestApp.h"

#include <atomic>
#include <mutex>

#include "platform/dos/DosApi.h"
#include "platform/win/Desktop.h"
#include "platform/win/DialogApi.h"
#include "platform/win/ResourceTable.h"
#include "platform/win/WinApi.h"

namespace {

constexpr ULONG UM_OPENDIALOG = WM_USER + 1;  // mp1 = dialog id
const char* const clientClass = "DialogTestClient";

std::mutex logLock;
std::vector<std::string> recorded;

std::atomic<Closing> closing{Closing::Normal};
// 0 leaves the choice of the first focus to the dialog itself.
std::atomic<USHORT> initialFocus{0};
// This array and the next three are indexed by sideIndex: 0 is the main thread, 1 the second.
std::atomic<bool> dialogRunning[2];
std::atomic<LONG> results[2];
std::atomic<HWND> clients[2];
std::atomic<HWND> frames[2];
std::atomic<HWND> other{NULLHANDLE};

int sideIndex(DialogSide side)
{
    return side == DialogSide::Main ? 0 : 1;
}

void record(const std::string& line)
{
    std::lock_guard<std::mutex> guard(logLock);
    recorded.push_back(line);
}

// The name is copied under the desktop's lock, because the window may belong to another thread and
// could go away once the lock is released.
std::string classOf(HWND hwnd)
{
    std::lock_guard<std::recursive_mutex> guard(Desktop::instance().lock());
    Window* window = Desktop::instance().find(hwnd);
    return window ? window->className : std::string();
}

// The name of a notification code, which depends on the class of the
// control that sent it; a slider's position follows its name.
std::string notification(HWND dialog, USHORT id, USHORT code, MPARAM mp2)
{
    // The class must be known first, since the same number means different things for different
    // kinds of control.
    std::string cls = classOf(WinWindowFromID(dialog, id));
    if (cls == WC_ENTRYFIELD) {
        switch (code) {
        case EN_SETFOCUS:
            return "EN_SETFOCUS";
        case EN_KILLFOCUS:
            return "EN_KILLFOCUS";
        case EN_CHANGE:
            return "EN_CHANGE";
        default:
            return std::to_string(code);
        }
    }
    if (cls == WC_SLIDER)
        return std::string(code == SLN_CHANGE ? "SLN_CHANGE " : "SLN_SLIDERTRACK ") + std::to_string(LONGFROMMP(mp2));
    return code == BN_CLICKED ? "BN_CLICKED" : std::to_string(code);
}

// The low half of the second parameter tells what caused the command; whatever is neither a button
// nor a menu is logged as "other".
std::string source(MPARAM mp2)
{
    switch (SHORT1FROMMP(mp2)) {
    case CMDSRC_PUSHBUTTON:
        return "push";
    case CMDSRC_MENU:
        return "menu";
    default:
        return "other";
    }
}

// Records what the dialog is told, sets the focus itself when the test
// asked for a control, and ignores Cancel when stubborn.
MRESULT recordingDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_INITDLG:
        record("WM_INITDLG");
        if (initialFocus.load()) {
            WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, initialFocus.load()));
            // TRUE tells the loader that the focus has been set. Otherwise it would move the focus
            // to its own first choice and undo the line above.
            return MRFROMLONG(TRUE);
        }
        break;
    case WM_CONTROL:
        // The low half of mp1 is the id of the control, the high half its notification code.
        record("WM_CONTROL " + std::to_string(SHORT1FROMMP(mp1)) + " " +
               notification(hwnd, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1), mp2));
        break;
    case WM_COMMAND:
        record("WM_COMMAND " + std::to_string(SHORT1FROMMP(mp1)) + " " + source(mp2));
        // The command is logged before it is refused, so a test still sees that Cancel arrived.
        // Returning here keeps it from WinDefDlgProc, which would dismiss the dialog.
        if (closing.load() == Closing::Stubborn && SHORT1FROMMP(mp1) == DID_CANCEL)
            return nullptr;
        break;
    case WM_HELP:
        record("WM_HELP " + std::to_string(SHORT1FROMMP(mp1)));
        break;
    default:
        break;
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

// Every client but the second thread's counts as the main side.
int sideOfClient(HWND hwnd)
{
    return hwnd == clients[1].load() ? 1 : 0;
}

// Runs the requested dialog modally inside the message that asks for it;
// closing any frame quits the application unless a stubborn dialog runs.
MRESULT clientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case UM_OPENDIALOG: {
        int side = sideOfClient(hwnd);
        // Set before WinDlgBox blocks. Messages for the frames are still dispatched by the
        // dialog's own loop, and a WM_CLOSE among them has to see that a dialog is running.
        dialogRunning[side] = true;
        ULONG result = WinDlgBox(HWND_DESKTOP, hwnd, recordingDialogProc, NULLHANDLE, LONGFROMMP(mp1), nullptr);
        dialogRunning[side] = false;
        // Stored only after the dialog has ended; until then the old value stays, which is -1
        // after a reset.
        results[side] = static_cast<LONG>(result);
        return nullptr;
    }
    case WM_CLOSE:
        if (closing.load() == Closing::Stubborn && (dialogRunning[0].load() || dialogRunning[1].load()))
            return nullptr;
        // The quit message goes to the main client whichever frame was closed, because appMain
        // must leave its loop first and then stops the second thread itself.
        WinPostMsg(clients[0].load(), WM_QUIT, nullptr, nullptr);
        return nullptr;
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

// The frames differ only in title and x. At 300 pixels wide, those at 20, 350 and 650 stand side
// by side without covering each other. The client's handle comes back through the last parameter.
HWND makeFrame(const char* title, LONG x, HWND* client)
{
    ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER;
    HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, clientClass, title, 0, NULLHANDLE, 0, client);
    WinSetWindowPos(frame, HWND_TOP, x, 100, 300, 200, SWP_MOVE | SWP_SIZE | SWP_SHOW);
    return frame;
}

// Serves all windows of the calling thread. WinGetMsg returns FALSE for WM_QUIT, which ends the
// loop.
void runLoop(HAB hab)
{
    QMSG qmsg;
    while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0))
        WinDispatchMsg(hab, &qmsg);
}

// The second window thread: its own queue, the frame "Second", a loop.
void secondThread(void*)
{
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    HWND client;
    frames[1] = makeFrame("Second", 650, &client);
    // Published last, because appMain waits for this handle; once it is there, frames[1] is set as
    // well.
    clients[1] = client;
    runLoop(hab);
    // The frame is destroyed by the thread that created it, while its queue still exists.
    WinDestroyWindow(frames[1].load());
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
}

// The application's main thread: the frames "Other" and "Owner", the second
// thread, the main loop, then everything released in reverse order.
int appMain()
{
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    // Has to come before the first frame and before the second thread starts, since both threads
    // create clients of this class.
    WinRegisterClass(hab, clientClass, clientProc, 0, 0);
    HWND client;
    HWND otherFrame = makeFrame("Other", 350, &client);
    other = otherFrame;
    // Overwrites the client handle of "Other" on purpose: that window only stands by, and only its
    // frame is kept.
    frames[0] = makeFrame("Owner", 20, &client);
    clients[0] = client;
    TID second = beginThread(secondThread, 65536, nullptr);
    // The main loop must not start before the second client exists; otherwise a test could post to
    // a side without a window, and the quit message below would have no target.
    while (clients[1].load() == NULLHANDLE)
        DosSleep(1);
    runLoop(hab);
    // Ends the second thread's loop, and first a dialog loop that may still run inside it.
    WinPostMsg(clients[1].load(), WM_QUIT, nullptr, nullptr);
    // A second thread that does not end fails its test instead of hanging it.
    for (int waited = 0; waited < 5000 && DosWaitThread(&second, DCWW_NOWAIT) != NO_ERROR; ++waited)
        DosSleep(1);
    WinDestroyWindow(frames[0].load());
    WinDestroyWindow(otherFrame);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return 0;
}

// Fills in what the simple controls share: x 10, 80 units wide, 8 high, visible. The larger
// buttons at the bottom are written out instead.
DialogControlTemplate control(const char* cls, USHORT id, const char* text, SHORT y, ULONG style)
{
    return DialogControlTemplate{cls, id, text, 10, y, 80, 8, style | WS_VISIBLE, 0};
}

// The form: every kind of control, from the top down in tab order, OK,
// Cancel and Help at the bottom.
DialogTemplate formTemplate()
{
    // WS_GROUP starts a new group that lasts until the next control with that style. RADIO_AUTO_2
    // goes without it and so shares a group with RADIO_AUTO_1, while RADIO_AUTO_3 starts its own;
    // choosing "Two" therefore clears "One" but not "Three".
    const ULONG tab = WS_TABSTOP | WS_GROUP;
    const ULONG field = ES_LEFT | ES_MARGIN | tab;
    DialogControlTemplate slider = control(WC_SLIDER, SLIDER, "", 40, SLS_HORIZONTAL | tab);
    // control() has no parameter for the number of positions, so it is set afterwards.
    slider.sliderIncrements = SLIDER_POSITIONS;
    DialogTemplate form{FORM_DIALOG, "Form", 10, 10, 200, 220, FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER, 0, {}};
    form.controls = {
        control(WC_ENTRYFIELD, FIELD_A, "alpha", 190, field),
        control(WC_ENTRYFIELD, FIELD_B, "beta", 180, field),
        control(WC_ENTRYFIELD, FIELD_READONLY, "fixed", 170, field | ES_READONLY),
        control(WC_ENTRYFIELD, FIELD_DISABLED, "off", 160, field | WS_DISABLED),
        control(WC_BUTTON, CHECK_AUTO, "Auto check", 150, BS_AUTOCHECKBOX | tab),
        control(WC_BUTTON, CHECK_MANUAL, "Check", 140, BS_CHECKBOX | tab),
        control(WC_BUTTON, RADIO_AUTO_1, "One", 130, BS_AUTORADIOBUTTON | tab),
        control(WC_BUTTON, RADIO_AUTO_2, "Two", 120, BS_AUTORADIOBUTTON),
        control(WC_BUTTON, RADIO_AUTO_3, "Three", 110, BS_AUTORADIOBUTTON | tab),
        control(WC_BUTTON, RADIO_MANUAL, "Manual", 100, BS_RADIOBUTTON | tab),
        slider,
        control(WC_STATIC, LABEL, "Label", 30, SS_TEXT | DT_LEFT | WS_GROUP),
        control(WC_BUTTON, BUTTON_NO_TAB, "Untabbed", 20, BS_PUSHBUTTON),
        DialogControlTemplate{WC_BUTTON, DID_OK, "OK", 10, 4, 40, 14, BS_PUSHBUTTON | BS_DEFAULT | tab | WS_VISIBLE, 0},
        DialogControlTemplate{WC_BUTTON, DID_CANCEL, "Cancel", 60, 4, 40, 14,
                              BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0},
        DialogControlTemplate{WC_BUTTON, BUTTON_HELP, "Help", 110, 4, 40, 14,
                              BS_PUSHBUTTON | BS_HELP | WS_TABSTOP | WS_VISIBLE, 0},
    };
    return form;
}

void loadResources()
{
    ResourceTable::instance().addDialog(formTemplate());
    DialogTemplate bare{BARE_DIALOG, "Bare", 10, 10, 100, 60, FCF_TITLEBAR | FCF_SYSMENU, 0, {}};
    bare.controls = {control(WC_STATIC, LABEL, "Nothing to do", 30, SS_TEXT)};
    ResourceTable::instance().addDialog(bare);
    const ULONG field = ES_LEFT | WS_TABSTOP | WS_GROUP;
    DialogTemplate labels{LABEL_DIALOG, "Labels", 10, 10, 200, 120, FCF_TITLEBAR | FCF_SYSMENU, 0, {}};
    // The labels differ in what follows them: "~Name" has a mnemonic and a field after it, "Sizes"
    // is followed by another label, and "Off" stands before a disabled field.
    labels.controls = {
        control(WC_STATIC, NAME_LABEL, "~Name", 90, SS_TEXT | DT_LEFT | DT_MNEMONIC),
        control(WC_ENTRYFIELD, NAME_FIELD, "Vorlix", 80, field),
        control(WC_STATIC, HEADING, "Sizes", 70, SS_TEXT | DT_LEFT),
        control(WC_STATIC, SIZE_LABEL, "Size", 60, SS_TEXT | DT_LEFT),
        control(WC_ENTRYFIELD, SIZE_FIELD, "400", 50, field),
        control(WC_STATIC, OFF_LABEL, "Off", 40, SS_TEXT | DT_LEFT),
        control(WC_ENTRYFIELD, OFF_FIELD, "0", 30, field | WS_DISABLED),
    };
    ResourceTable::instance().addDialog(labels);
}

}  // namespace

ApplicationEntry DialogTestApp::entry()
{
    return ApplicationEntry{appMain, loadResources};
}

// Must not run while the application does. The handles have to be null again, or appMain would
// take a stale clients[1] for the new second window and stop waiting too early.
void DialogTestApp::reset(Closing closingMode, USHORT focus)
{
    closing = closingMode;
    initialFocus = focus;
    for (int i = 0; i < 2; ++i) {
        dialogRunning[i] = false;
        results[i] = -1;
        clients[i] = NULLHANDLE;
        frames[i] = NULLHANDLE;
    }
    other = NULLHANDLE;
    clearLog();
}

// Posts instead of sending, because clientProc returns only when the dialog has ended and a send
// would block the test until then. TRUE means that the request was queued, not that the dialog is
// open.
bool DialogTestApp::open(DialogSide side, ULONG dialogId)
{
    return WinPostMsg(clients[sideIndex(side)].load(), UM_OPENDIALOG, MPFROMLONG(dialogId), nullptr);
}

// NULLHANDLE until the thread of that side has created its window.
HWND DialogTestApp::client(DialogSide side)
{
    return clients[sideIndex(side)].load();
}

HWND DialogTestApp::frame(DialogSide side)
{
    return frames[sideIndex(side)].load();
}

HWND DialogTestApp::bystander()
{
    return other.load();
}

LONG DialogTestApp::result(DialogSide side)
{
    return results[sideIndex(side)].load();
}

// Returns a copy taken under the lock, so the caller can compare it while the dialog goes on
// recording.
std::vector<std::string> DialogTestApp::log()
{
    std::lock_guard<std::mutex> guard(logLock);
    return recorded;
}

void DialogTestApp::clearLog()
{
    std::lock_guard<std::mutex> guard(logLock);
    recorded.clear();
}
