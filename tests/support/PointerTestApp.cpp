/*
 * Runs two message loops in two threads, whose clients share one window procedure that logs a
 * message before reacting to it. The handles and flags are atomics, because both threads and the
 * callers of PointerTestApp use them. reset() must come before appMain(), which creates Left,
 * starts the thread for Right and waits until that client exists. Closing either client ends
 * Left's loop, and appMain() then ends Right's.
 */
#include "support/PointerTestApp.h"

#include <atomic>

#include "platform/dos/DosApi.h"
#include "platform/win/WinApi.h"

namespace {

const char* const clientClass = "PointerTestClient";

// Index 0 is Left and 1 is Right, as in sideIndex(). A slot stays NULLHANDLE until its thread has
// created the window.
std::atomic<HWND> clients[2];
std::atomic<HWND> frames[2];
std::atomic<bool> trackingNow{false};
// reset() sets this, so UM_HOLD blocks; after release() a later UM_HOLD returns at once, until the
// next reset().
std::atomic<bool> held{false};
// A window procedure is not given the anchor block, so each thread leaves its own here for
// track().
thread_local HAB threadHab = 0;

MessageLog& inputLog()
{
    static MessageLog log{WM_MOUSEMOVE, WM_BUTTON1DOWN, WM_BUTTON1UP, WM_BUTTON1DBLCLK, WM_BUTTON1CLICK,
                          WM_CHAR,      WM_CONTEXTMENU, UM_MARK,      PointerTestApp::UM_TRACKING};
    return log;
}

bool endsTracking(const QMSG& qmsg)
{
    if (qmsg.msg == WM_BUTTON1CLICK)
        return true;
    // The key's release also arrives as WM_CHAR, so KC_KEYUP is excluded and only the press of Esc
    // counts.
    return qmsg.msg == WM_CHAR && SHORT2FROMMP(qmsg.mp2) == VK_ESC && !(SHORT1FROMMP(qmsg.mp1) & KC_KEYUP);
}

// The loop a tracker runs: the client system modal, its messages taken and
// dispatched one by one, waiting for each.
void track(HWND client)
{
    trackingNow = true;
    // Sent rather than posted, so the start mark is logged before the loop takes its first
    // message.
    WinSendMsg(client, PointerTestApp::UM_TRACKING, MPFROMLONG(1), nullptr);
    WinSetSysModalWindow(HWND_DESKTOP, client);
    QMSG qmsg;
    while (WinGetMsg(threadHab, &qmsg, client, 0, 0)) {
        WinDispatchMsg(threadHab, &qmsg);
        // Tested after the dispatch, so clientProc() has already logged the message that ends the
        // loop.
        if (endsTracking(qmsg))
            break;
    }
    WinSetSysModalWindow(HWND_DESKTOP, NULLHANDLE);
    WinSendMsg(client, PointerTestApp::UM_TRACKING, MPFROMLONG(0), nullptr);
    // Cleared last: whoever sees tracking() turn false finds the end mark already in the log.
    trackingNow = false;
}

MRESULT clientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    inputLog().record(hwnd, msg, mp1, mp2);
    switch (msg) {
    case WM_BUTTON1DBLCLK:
        // The tracker's loop dispatches to this same procedure, so without the flag a further
        // double click would start a second loop inside the first.
        if (hwnd == clients[0].load() && !trackingNow.load())
            track(hwnd);
        return nullptr;
    case UM_HOLD:
        while (held.load())
            DosSleep(1);
        return nullptr;
    case WM_CLOSE:
        WinPostMsg(clients[0].load(), WM_QUIT, nullptr, nullptr);
        return nullptr;
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

HWND makeFrame(const char* title, LONG x, HWND* client)
{
    ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER;
    HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, clientClass, title, 0, NULLHANDLE, 0, client);
    // Both frames are 300 wide: Left covers x 100 to 400 and Right starts at 500, so they do not
    // overlap.
    WinSetWindowPos(frame, HWND_TOP, x, 100, 300, 200, SWP_MOVE | SWP_SIZE | SWP_SHOW);
    return frame;
}

void runLoop(HAB hab)
{
    QMSG qmsg;
    while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0))
        WinDispatchMsg(hab, &qmsg);
}

void rightThread(void*)
{
    HAB hab = WinInitialize(0);
    threadHab = hab;
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    HWND client;
    frames[1] = makeFrame("Right", 500, &client);
    // Stored after the frame, because appMain() waits for this handle and may then rely on both.
    clients[1] = client;
    runLoop(hab);
    WinDestroyWindow(frames[1].load());
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
}

int appMain()
{
    HAB hab = WinInitialize(0);
    threadHab = hab;
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    WinRegisterClass(hab, clientClass, clientProc, 0, 0);
    HWND client;
    frames[0] = makeFrame("Left", 100, &client);
    clients[0] = client;
    TID right = beginThread(rightThread, 65536, nullptr);
    while (clients[1].load() == NULLHANDLE)
        DosSleep(1);
    runLoop(hab);
    // Right's thread is ended and waited for first, so its window and queue are gone before the
    // main thread takes down its own.
    WinPostMsg(clients[1].load(), WM_QUIT, nullptr, nullptr);
    DosWaitThread(&right, DCWW_WAIT);
    WinDestroyWindow(frames[0].load());
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return 0;
}

int sideIndex(PointerSide side)
{
    return side == PointerSide::Left ? 0 : 1;
}

}  // namespace

ApplicationEntry PointerTestApp::entry()
{
    return ApplicationEntry{appMain, nullptr};
}

void PointerTestApp::reset()
{
    for (int i = 0; i < 2; ++i) {
        // A handle left from an earlier run would end appMain()'s wait for Right too early.
        clients[i] = NULLHANDLE;
        frames[i] = NULLHANDLE;
    }
    trackingNow = false;
    held = true;
    inputLog().clear();
}

HWND PointerTestApp::client(PointerSide side)
{
    return clients[sideIndex(side)].load();
}

HWND PointerTestApp::frame(PointerSide side)
{
    return frames[sideIndex(side)].load();
}

MessageLog& PointerTestApp::log()
{
    return inputLog();
}

bool PointerTestApp::tracking()
{
    return trackingNow.load();
}

void PointerTestApp::release()
{
    held = false;
}

void PointerTestApp::unwind()
{
    // The hold goes first, since a held thread would not take the click posted below.
    release();
    if (trackingNow.load())
        WinPostMsg(clients[0].load(), WM_BUTTON1CLICK, nullptr, nullptr);
}
