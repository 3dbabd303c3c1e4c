/*
 * Sets up a fresh desktop with one plain frame for each test and counts the desktop changes of a
 * chosen kind.
 */
#include "support/PlainFrameTest.h"

namespace {

MRESULT plainProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

} // namespace

void DesktopChangeCounter::desktopChanged(HWND, DesktopChange change)
{
    if (change == counted_)
        ++changes;
}

void PlainFrameTest::SetUp()
{
    Desktop::instance().reset(1024, 768);
    hab = WinInitialize(0);
    hmq = WinCreateMsgQueue(hab, 0);
    ASSERT_TRUE(registerPlain(hab));
    frame = plainFrame(HWND_DESKTOP, "Frame", &client);
    // Added last, so that creating the frame isn't counted.
    Desktop::instance().addObserver(&counter);
}

void PlainFrameTest::TearDown()
{
    // The desktop outlives the fixture and its counter, so the observer must go; doing it first
    // also keeps the frame's destruction out of the count.
    Desktop::instance().removeObserver(&counter);
    WinDestroyWindow(frame);
    WinDestroyMsgQueue(hmq);
}

bool PlainFrameTest::registerPlain(HAB hab)
{
    return WinRegisterClass(hab, "Plain", plainProc, 0, 8);
}

HWND PlainFrameTest::plainFrame(HWND parent, const char* title, HWND* client)
{
    ULONG flags = FCF_TITLEBAR | FCF_SIZEBORDER;
    return WinCreateStdWindow(parent, 0, &flags, "Plain", title, 0, NULLHANDLE, 0, client);
}
