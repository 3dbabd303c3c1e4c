// A frame's status line: text and progress held by frames only, progress
// outside 0 … 100 refused, and the progress a frame shows: that of the
// active frame inside its client, its own without one.
#include <gtest/gtest.h>

#include <string>

#include "platform/win/Desktop.h"
#include "platform/win/StatusLine.h"
#include "platform/win/WinApi.h"

namespace {

// Exercises the status line calls on real frames built afresh for each test. The fixture resets
// the shared desktop, creates one outer frame with a client, and then attaches a counter that sees
// each status change reported from there on. Tests set values on the outer frame or on frames
// created inside its client and read them back through the query calls. Teardown detaches the
// counter before the windows go and then checks that none is left.
MRESULT plainProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// Counts the status changes the model reports.
class StatusCounter : public DesktopObserver {
public:
    void desktopChanged(HWND, DesktopChange change) override
    {
        if (change == DesktopChange::Status)
            ++changes;
    }
    int changes = 0;
};

class StatusLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Desktop::instance().reset(1024, 768);
        hab = WinInitialize(0);
        hmq = WinCreateMsgQueue(hab, 0);
        ASSERT_TRUE(WinRegisterClass(hab, "Plain", plainProc, 0, 8));
        ULONG flags = FCF_TITLEBAR | FCF_SIZEBORDER;
        outer = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "Plain", "Outer", 0, NULLHANDLE, 0, &outerClient);
        // Attached after the outer frame exists, so nothing its creation reports is counted.
        Desktop::instance().addObserver(&counter);
    }
    void TearDown() override
    {
        // The desktop outlives the fixture and would otherwise keep a pointer to a destroyed
        // counter.
        Desktop::instance().removeObserver(&counter);
        WinDestroyWindow(outer);
        WinDestroyMsgQueue(hmq);
        std::lock_guard<std::recursive_mutex> guard(Desktop::instance().lock());
        EXPECT_EQ(Desktop::instance().allWindows().size(), 2u) << "a window was left behind";
    }
    // The parent is the outer frame's client, not the outer frame itself; that is where the shown
    // progress looks for an active frame.
    HWND inner(const char* title)
    {
        ULONG flags = FCF_TITLEBAR | FCF_SIZEBORDER;
        HWND client = NULLHANDLE;
        return WinCreateStdWindow(outerClient, 0, &flags, "Plain", title, 0, NULLHANDLE, 0, &client);
    }
    std::string text(HWND frame)
    {
        // Room for seven characters and the terminator: the eight of "x = 0.25" come back as "x =
        // 0.2".
        char buffer[8];
        WinQueryStatusText(frame, sizeof buffer, buffer);
        return buffer;
    }

    HAB hab = 0;
    HMQ hmq = 0;
    HWND outer = NULLHANDLE;
    HWND outerClient = NULLHANDLE;
    StatusCounter counter;
};

TEST_F(StatusLineTest, TextAndProgressOfFramesOnly)
{
    EXPECT_TRUE(WinSetStatusText(outer, "x = 0.25"));
    EXPECT_EQ(text(outer), "x = 0.2") << "cut to the buffer";
    EXPECT_FALSE(WinSetStatusText(outerClient, "x"));
    EXPECT_EQ(text(outerClient), "");
    EXPECT_FALSE(WinSetStatusProgress(outerClient, 5));
    EXPECT_EQ(WinQueryStatusProgress(outerClient), STATUS_NO_PROGRESS);
    struct Case {
        LONG percent;
        BOOL accepted;
        LONG held;
    };
    // The rows depend on their order: 101 and -2 are refused and must leave the 100 of the second
    // row in place.
    const Case cases[] = {{0, TRUE, 0}, {100, TRUE, 100}, {101, FALSE, 100}, {-2, FALSE, 100},
                          {STATUS_NO_PROGRESS, TRUE, STATUS_NO_PROGRESS}};
    for (const Case& c : cases) {
        EXPECT_EQ(WinSetStatusProgress(outer, c.percent), c.accepted) << c.percent;
        EXPECT_EQ(WinQueryStatusProgress(outer), c.held) << c.percent;
    }
}

// Writing what the line already holds tells no observer.
TEST_F(StatusLineTest, OnlyChangesAreReported)
{
    WinSetStatusText(outer, "a");
    WinSetStatusText(outer, "a");
    WinSetStatusProgress(outer, 7);
    WinSetStatusProgress(outer, 7);
    EXPECT_EQ(counter.changes, 2);
}

TEST_F(StatusLineTest, ShownProgressIsTheActiveInnerFramesOrTheFramesOwn)
{
    WinSetStatusProgress(outer, 30);
    EXPECT_EQ(WinQueryShownProgress(outer), 30) << "no inner frame";
    HWND first = inner("First");
    HWND second = inner("Second");
    WinSetStatusProgress(first, 10);
    WinSetStatusProgress(second, STATUS_NO_PROGRESS);
    WinSetActiveWindow(HWND_DESKTOP, second);
    // The active frame's missing progress is shown as it is, without falling back to the outer
    // frame's 30.
    EXPECT_EQ(WinQueryShownProgress(outer), STATUS_NO_PROGRESS);
    WinSetActiveWindow(HWND_DESKTOP, first);
    EXPECT_EQ(WinQueryShownProgress(outer), 10);
    EXPECT_EQ(WinQueryShownProgress(first), 10) << "an inner frame without frames inside shows its own";
    WinDestroyWindow(first);
    WinDestroyWindow(second);
    // With no inner frame left the outer frame's own 30 shows again, so it was kept all along.
    EXPECT_EQ(WinQueryShownProgress(outer), 30);
}

} // namespace
