// A small application for the pointer tests, run by the headless driver.
// Its main thread owns the frame "Left", a second thread the frame "Right"
// beside it; both clients log the input they get into one MessageLog. A
// double click on Left's client runs a tracker's loop in that thread: the
// client becomes system modal and the loop takes the client's messages off
// the queue (blocking in WinGetMsg) until a click or Esc, while the other
// messages of the thread wait. A hold message keeps a client's thread busy
// until released, so that input piles up in its queue.
#pragma once

#include "platform/win/ApplicationRunner.h"
#include "platform/win/WinTypes.h"
#include "support/MessageLog.h"

enum class PointerSide { Left, Right };

// Posted to a client: its thread waits until PointerTestApp::release().
constexpr ULONG UM_HOLD = WM_USER + 1;
// Posted to a client: only logged.
constexpr ULONG UM_MARK = WM_USER + 2;

class PointerTestApp {
public:
    static ApplicationEntry entry();
    // Before the driver starts the application.
    static void reset();

    static HWND client(PointerSide side);
    static HWND frame(PointerSide side);
    // Pointer and key input of both clients, UM_MARK, and the start and end
    // of the tracker loop as UM_TRACKING with mp1 1 and 0.
    static MessageLog& log();
    static bool tracking();
    // Lets a thread held by UM_HOLD go on.
    static void release();
    // Lets a held thread go on and ends a tracker loop left running (by a
    // failed test), so that the application can close.
    static void unwind();

    static constexpr ULONG UM_TRACKING = WM_USER + 3;
};
