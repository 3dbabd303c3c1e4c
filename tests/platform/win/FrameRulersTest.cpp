// A frame's rulers: kept by frames only, copied in and out, reported to
// the view only when they change, and shown or not for the whole desktop
// (not by default, nor after a reset).
#include <gtest/gtest.h>

#include <vector>

#include "platform/win/Desktop.h"
#include "platform/win/FrameRulers.h"
#include "platform/win/WinApi.h"
#include "support/PlainFrameTest.h"

namespace {

// Drives the ruler calls on a real frame and reads the results back through the matching queries.
// The base fixture supplies the frame, its client and a counter, and is told here to watch
// DesktopChange::Rulers, so counter.changes shows which calls were reported. The tests go from the
// rulers and origin of one frame, through handles that are refused, to the desktop-wide switch and
// the room kept beside a maximised frame. Later counts build on earlier ones within a test, so the
// order of the calls matters.
class FrameRulersTest : public PlainFrameTest {
protected:
    FrameRulersTest() : PlainFrameTest(DesktopChange::Rulers) {}

    static FrameRulers sample()
    {
        return FrameRulers{RulerAxis{"lambda", {{0, "1"}, {67, "2"}}}, RulerAxis{"x", {{40, "0.2"}}}};
    }
};

TEST_F(FrameRulersTest, FrameKeepsACopyAndReportsOnlyChanges)
{
    FrameRulers out;
    EXPECT_FALSE(WinQueryRulers(frame, &out)) << "none at first";
    FrameRulers rulers = sample();
    ASSERT_TRUE(WinSetRulers(frame, &rulers));
    // Altering the caller's struct after the call would show up in the next query if the frame had
    // kept a pointer instead of its own copy.
    rulers.horizontal.name = "changed after the call";
    ASSERT_TRUE(WinQueryRulers(frame, &out));
    EXPECT_EQ(out, sample());
    EXPECT_EQ(counter.changes, 1);
    const FrameRulers same = sample();
    WinSetRulers(frame, &same);
    EXPECT_EQ(counter.changes, 1) << "the same rulers again change nothing";
    // The origin is reported like the rulers: the first call raises the count from 1 to 2, the
    // repeat leaves it there.
    EXPECT_TRUE(WinSetRulerOrigin(frame, 10, 0));
    WinSetRulerOrigin(frame, 10, 0);
    EXPECT_EQ(WinQueryRulerOrigin(frame).x, 10);
    EXPECT_EQ(counter.changes, 2);
    // A null pointer takes the rulers away, which counts as a third change and makes the query
    // fail as it did at first.
    EXPECT_TRUE(WinSetRulers(frame, nullptr));
    EXPECT_FALSE(WinQueryRulers(frame, &out));
    EXPECT_EQ(counter.changes, 3);
}

TEST_F(FrameRulersTest, OnlyFramesHoldRulers)
{
    const FrameRulers rulers = sample();
    for (HWND hwnd : {client, HWND_DESKTOP, HWND{0x12345}}) {
        EXPECT_FALSE(WinSetRulers(hwnd, &rulers));
        EXPECT_FALSE(WinSetRulerOrigin(hwnd, 1, 1));
        EXPECT_FALSE(WinQueryRulers(hwnd, nullptr));
    }
    EXPECT_EQ(counter.changes, 0);
}

TEST_F(FrameRulersTest, ShownForTheDesktopUntilReset)
{
    EXPECT_FALSE(WinQueryRulersShown());
    WinShowRulers(TRUE);
    WinShowRulers(TRUE);
    EXPECT_TRUE(WinQueryRulersShown());
    EXPECT_EQ(counter.changes, 1);
    WinShowRulers(FALSE);
    EXPECT_FALSE(WinQueryRulersShown());
    WinShowRulers(TRUE);
    // The counter is detached before the frame and desktop go, then attached again once hmq, frame
    // and client name live objects.
    Desktop::instance().removeObserver(&counter);
    WinDestroyWindow(frame);
    Desktop::instance().reset(1024, 768);
    EXPECT_FALSE(WinQueryRulersShown());
    hmq = WinCreateMsgQueue(hab, 0);
    ASSERT_TRUE(registerPlain(hab));
    frame = plainFrame(HWND_DESKTOP, "Frame", &client);
    Desktop::instance().addObserver(&counter);
}

// A maximised frame leaves the rulers' room free left of and below it,
// fitted again when the room changes; restored, it has its own place; a
// room the parent cannot spare is not left.
TEST_F(FrameRulersTest, MaximisedFrameLeavesTheRoomFree)
{
    ASSERT_TRUE(WinSetWindowPos(frame, NULLHANDLE, 100, 50, 300, 200, SWP_MOVE | SWP_SIZE | SWP_SHOW));
    auto place = [&] {
        SWP swp{};
        WinQueryWindowPos(frame, &swp);
        return std::vector<LONG>{swp.x, swp.y, swp.cx, swp.cy};
    };
    // The room comes off the width at the right and off the height at the bottom: 60 by 40 gives x
    // 0, y 40, 1024 - 60 = 964 and 768 - 40 = 728. A room of 1024 would leave no width, so its
    // height of 40 is dropped as well.
    const struct {
        const char* what;
        LONG cx;
        LONG cy;
        std::vector<LONG> maximised;
    } rooms[] = {
        {"no room", 0, 0, {0, 0, 1024, 768}},
        {"rulers' room", 60, 40, {0, 40, 964, 728}},
        {"another room", 80, 40, {0, 40, 944, 728}},
        {"wider than the parent", 1024, 40, {0, 0, 1024, 768}},
    };
    for (const auto& room : rooms) {
        SCOPED_TRACE(room.what);
        ASSERT_TRUE(WinSetRulerRoom(frame, room.cx, room.cy));
        EXPECT_EQ(WinQueryRulerRoom(frame).cx, room.cx);
        ASSERT_TRUE(WinSetWindowPos(frame, NULLHANDLE, 0, 0, 0, 0, SWP_MAXIMIZE));
        EXPECT_EQ(place(), room.maximised);
        ASSERT_TRUE(WinSetWindowPos(frame, NULLHANDLE, 0, 0, 0, 0, SWP_RESTORE));
        EXPECT_EQ(place(), (std::vector<LONG>{100, 50, 300, 200}));
    }
    WinSetRulerRoom(frame, 0, 0);
    ASSERT_TRUE(WinSetWindowPos(frame, NULLHANDLE, 0, 0, 0, 0, SWP_MAXIMIZE));
    // No SWP_MAXIMIZE follows here, so the new place comes from WinSetRulerRoom itself.
    ASSERT_TRUE(WinSetRulerRoom(frame, 60, 40));
    EXPECT_EQ(place(), (std::vector<LONG>{0, 40, 964, 728})) << "fitted again while maximised";
    ASSERT_TRUE(WinSetRulerRoom(frame, 0, 0));
    EXPECT_EQ(place(), (std::vector<LONG>{0, 0, 1024, 768}));
    EXPECT_FALSE(WinSetRulerRoom(client, 10, 10)) << "only frames";
}

} // namespace
