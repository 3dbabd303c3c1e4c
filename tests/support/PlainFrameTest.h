// A fresh desktop, a message queue on the test thread and the window class
// "Plain" (the default procedure, 8 bytes of window data), with a plain
// frame on the desktop and a count of the changes of one kind the desktop
// reports: what the tests of a frame's own parts start from.
#pragma once

#include <gtest/gtest.h>

#include "platform/win/Desktop.h"
#include "platform/win/WinApi.h"

// Counts the changes of one kind the desktop reports to its observers.
class DesktopChangeCounter : public DesktopObserver {
public:
    explicit DesktopChangeCounter(DesktopChange counted) : counted_(counted) {}
    void desktopChanged(HWND, DesktopChange change) override;
    int changes = 0;

private:
    DesktopChange counted_;
};

class PlainFrameTest : public ::testing::Test {
protected:
    explicit PlainFrameTest(DesktopChange counted) : counter(counted) {}
    void SetUp() override;
    void TearDown() override;

    // Registers "Plain" for the queue of HAB (again after a desktop reset).
    static bool registerPlain(HAB hab);
    // A frame with a title bar and a sizing border, of class "Plain".
    static HWND plainFrame(HWND parent, const char* title, HWND* client);

    HAB hab = NULLHANDLE;
    HMQ hmq = NULLHANDLE;
    HWND frame = NULLHANDLE;
    HWND client = NULLHANDLE;
    DesktopChangeCounter counter;
};
