// A frame's status line: text and progress held by frames only, progress
// outside 0 … 100 refused, and the progress a frame shows: that of the
// active frame inside its client, its own without one.
#include <gtest/gtest.h>

#include <string>

#include "platform/win/Desktop.h"
#include "platform/win/StatusLine.h"
#include "platform/win/WinApi.h"
#include "support/PlainFrameTest.h"

namespace {

// Sets status text and progress on a frame, reads them back, and counts the reports the base
// fixture collects for DesktopChange::Status. Inner frames are created inside the outer frame's
// client, because the progress shown for the outer frame depends on which of them is active. Tests
// that create inner frames must destroy them, since the teardown counts the windows left on the
// desktop.
class StatusLineTest : public PlainFrameTest {
protected:
    StatusLineTest() : PlainFrameTest(DesktopChange::Status) {}

    void TearDown() override
    {
        PlainFrameTest::TearDown();
        // The count runs after the base teardown has removed its own windows, and under the
        // desktop lock because it reads the window list directly.
        std::lock_guard<std::recursive_mutex> guard(Desktop::instance().lock());
        EXPECT_EQ(Desktop::instance().allWindows().size(), 2u) << "a window was left behind";
    }
    HWND inner(const char* title)
    {
        HWND innerClient = NULLHANDLE;
        return plainFrame(client, title, &innerClient);
    }
    std::string text(HWND hwnd)
    {
        // Eight bytes hold seven characters and the closing zero, so "x = 0.25" comes back as "x =
        // 0.2".
        char buffer[8];
        WinQueryStatusText(hwnd, sizeof buffer, buffer);
        return buffer;
    }
};

TEST_F(StatusLineTest, TextAndProgressOfFramesOnly)
{
    EXPECT_TRUE(WinSetStatusText(frame, "x = 0.25"));
    EXPECT_EQ(text(frame), "x = 0.2") << "cut to the buffer";
    EXPECT_FALSE(WinSetStatusText(client, "x"));
    EXPECT_EQ(text(client), "");
    EXPECT_FALSE(WinSetStatusProgress(client, 5));
    EXPECT_EQ(WinQueryStatusProgress(client), STATUS_NO_PROGRESS);
    struct Case {
        LONG percent;
        BOOL accepted;
        LONG held;
    };
    // The cases run in order on one frame, and a refused value leaves the previous one: 101 and -2
    // both still read 100. STATUS_NO_PROGRESS is accepted although it is no percentage.
    const Case cases[] = {{0, TRUE, 0}, {100, TRUE, 100}, {101, FALSE, 100}, {-2, FALSE, 100},
                          {STATUS_NO_PROGRESS, TRUE, STATUS_NO_PROGRESS}};
    for (const Case& c : cases) {
        EXPECT_EQ(WinSetStatusProgress(frame, c.percent), c.accepted) << c.percent;
        EXPECT_EQ(WinQueryStatusProgress(frame), c.held) << c.percent;
    }
}

// Writing what the line already holds tells no observer.
TEST_F(StatusLineTest, OnlyChangesAreReported)
{
    WinSetStatusText(frame, "a");
    WinSetStatusText(frame, "a");
    WinSetStatusProgress(frame, 7);
    WinSetStatusProgress(frame, 7);
    EXPECT_EQ(counter.changes, 2);
}

TEST_F(StatusLineTest, ShownProgressIsTheActiveInnerFramesOrTheFramesOwn)
{
    WinSetStatusProgress(frame, 30);
    EXPECT_EQ(WinQueryShownProgress(frame), 30) << "no inner frame";
    HWND first = inner("First");
    HWND second = inner("Second");
    WinSetStatusProgress(first, 10);
    // An active inner frame without progress hides the outer frame's 30 instead of falling back to
    // it.
    WinSetStatusProgress(second, STATUS_NO_PROGRESS);
    WinSetActiveWindow(HWND_DESKTOP, second);
    EXPECT_EQ(WinQueryShownProgress(frame), STATUS_NO_PROGRESS);
    WinSetActiveWindow(HWND_DESKTOP, first);
    EXPECT_EQ(WinQueryShownProgress(frame), 10);
    EXPECT_EQ(WinQueryShownProgress(first), 10) << "an inner frame without frames inside shows its own";
    WinDestroyWindow(first);
    WinDestroyWindow(second);
    // The outer frame's own value was kept all along and shows again once no inner frame is left.
    EXPECT_EQ(WinQueryShownProgress(frame), 30);
}

} // namespace
