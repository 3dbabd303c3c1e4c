// Pointer input as the window system makes it: the messages of each
// gesture in the platform's order, positions in the receiving window's
// coordinates, the pointer the queries report, moves merged while a
// window is busy, and the system-modal window holding the input.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/input/InputRouter.h"
#include "platform/testing/HeadlessDriver.h"
#include "platform/win/WinApi.h"
#include "support/PointerTestApp.h"

namespace {

constexpr MessageDelivery Posted = MessageDelivery::Posted;
constexpr MessageDelivery Sent = MessageDelivery::Sent;
constexpr Presence Required = Presence::Required;
constexpr Presence Optional = Presence::Optional;

ULONG point(SHORT x, SHORT y)
{
    return LONGFROMMP(MPFROM2SHORT(x, y));
}

class PointerInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PointerTestApp::reset();
        driver = std::make_unique<HeadlessDriver>(PointerTestApp::entry());
        driver->start();
        left = PointerTestApp::client(PointerSide::Left);
        right = PointerTestApp::client(PointerSide::Right);
        PointerTestApp::log().clear();
    }
    void TearDown() override
    {
        PointerTestApp::unwind();
        driver->endApplication();
        EXPECT_EQ(driver->leftovers(), "");
        driver.reset();
    }

    POINTL onScreen(HWND hwnd, LONG x, LONG y)
    {
        POINTL p{x, y};
        WinMapWindowPoints(hwnd, HWND_DESKTOP, &p, 1);
        return p;
    }

    std::unique_ptr<HeadlessDriver> driver;
    HWND left = NULLHANDLE;
    HWND right = NULLHANDLE;
};

struct GestureCase {
    const char* name;
    std::function<bool(HeadlessDriver&, HWND)> gesture;
    std::vector<ExpectedMessage> expected;
};

// Each gesture on one client, and the messages it gets: a click only for a
// press and release without motion in between.
TEST_F(PointerInputTest, GesturesGiveThePlatformsMessages)
{
    const GestureCase cases[] = {
        {"click", [](HeadlessDriver& d, HWND w) { return d.click(w, 50, 60); },
         {{WM_BUTTON1DOWN, Posted}, {WM_BUTTON1UP, Posted}, {WM_BUTTON1CLICK, Posted}}},
        {"double click", [](HeadlessDriver& d, HWND w) { return d.doubleClick(w, 50, 60); },
         {{WM_BUTTON1DOWN, Posted},
          {WM_BUTTON1UP, Posted},
          {WM_BUTTON1CLICK, Posted},
          {WM_BUTTON1DBLCLK, Posted},
          {WM_BUTTON1UP, Posted}}},
        {"move, then click there",
         [](HeadlessDriver& d, HWND w) { return d.pointerMove(w, 50, 60) && d.click(w, 50, 60); },
         {{WM_MOUSEMOVE, Posted}, {WM_BUTTON1DOWN, Posted}, {WM_BUTTON1UP, Posted}, {WM_BUTTON1CLICK, Posted}}},
        {"drag", [](HeadlessDriver& d, HWND w) { return d.drag(w, 10, 10, 90, 70); },
         {{WM_BUTTON1DOWN, Posted},
          {WM_MOUSEMOVE, Posted},
          {WM_MOUSEMOVE, Posted, Optional},
          {WM_MOUSEMOVE, Posted, Optional},
          {WM_MOUSEMOVE, Posted, Optional},
          {WM_BUTTON1UP, Posted}}},
        {"press, move away and back, release",
         [](HeadlessDriver& d, HWND w) {
             return d.pointerDown(w, 50, 60) && d.pointerMove(w, 70, 60) && d.pointerMove(w, 50, 60) &&
                    d.pointerUp(w, 50, 60);
         },
         {{WM_BUTTON1DOWN, Posted}, {WM_MOUSEMOVE, Posted}, {WM_MOUSEMOVE, Posted}, {WM_BUTTON1UP, Posted}}},
        {"release one pel away", [](HeadlessDriver& d, HWND w) { return d.pointerDown(w, 50, 60) && d.pointerUp(w, 51, 60); },
         {{WM_BUTTON1DOWN, Posted}, {WM_BUTTON1UP, Posted}}},
    };
    for (const GestureCase& c : cases) {
        SCOPED_TRACE(c.name);
        PointerTestApp::log().clear();
        ASSERT_TRUE(c.gesture(*driver, right));
        EXPECT_TRUE(PointerTestApp::log().matches(c.expected));
    }
}

// A press on one window and the release on another: each gets its half,
// neither a click.
TEST_F(PointerInputTest, ReleaseOverAnotherWindowIsNoClick)
{
    ASSERT_TRUE(driver->pointerDown(right, 20, 20));
    ASSERT_TRUE(driver->pointerUp(left, 20, 20));
    EXPECT_TRUE(PointerTestApp::log().matches({{WM_BUTTON1DOWN, Posted}}, right));
    EXPECT_TRUE(PointerTestApp::log().matches({{WM_BUTTON1UP, Posted}}, left));
}

// The messages carry the point in the window's coordinates, and the
// pointer queries report the same place on the desktop.
TEST_F(PointerInputTest, MessagesAndPointerQueriesAgree)
{
    const POINTL points[] = {{37, 45}, {0, 0}, {120, 90}};
    for (POINTL p : points) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        PointerTestApp::log().clear();
        ASSERT_TRUE(driver->pointerMove(right, p.x, p.y));
        ASSERT_TRUE(driver->click(right, p.x, p.y));
        ULONG at = point(static_cast<SHORT>(p.x), static_cast<SHORT>(p.y));
        EXPECT_TRUE(PointerTestApp::log().matches({{WM_MOUSEMOVE, Posted, Required, at},
                                                   {WM_BUTTON1DOWN, Posted, Required, at},
                                                   {WM_BUTTON1UP, Posted, Required, at},
                                                   {WM_BUTTON1CLICK, Posted, Required, at}}));
        POINTL screen{};
        ASSERT_TRUE(WinQueryPointerPos(HWND_DESKTOP, &screen));
        POINTL expected = onScreen(right, p.x, p.y);
        EXPECT_EQ(screen.x, expected.x);
        EXPECT_EQ(screen.y, expected.y);
        EXPECT_EQ(WinWindowFromPoint(HWND_DESKTOP, &screen, TRUE), right);
        EXPECT_EQ(driver->windowUnderPointer(), right);
    }
}

// Moves that pile up while the window's thread is busy reach it as one,
// at the last position; a move after other input stays a move of its own.
TEST_F(PointerInputTest, MovesWaitingInTheQueueMerge)
{
    WinPostMsg(right, UM_HOLD, nullptr, nullptr);
    for (SHORT x = 10; x <= 40; x += 10)
        ASSERT_TRUE(InputRouter::movePointer(right, x, 5));
    ASSERT_TRUE(InputRouter::click(right, 40, 5, ClickKind::Single));
    ASSERT_TRUE(InputRouter::movePointer(right, 41, 5));
    ASSERT_TRUE(InputRouter::movePointer(right, 42, 6));
    PointerTestApp::release();
    ASSERT_TRUE(driver->waitIdle());
    EXPECT_TRUE(PointerTestApp::log().matches({{WM_MOUSEMOVE, Posted, Required, point(40, 5)},
                                               {WM_BUTTON1DOWN, Posted},
                                               {WM_BUTTON1UP, Posted},
                                               {WM_BUTTON1CLICK, Posted},
                                               {WM_MOUSEMOVE, Posted, Required, point(42, 6)}}));
}

class SysModalTest : public PointerInputTest {
protected:
    // A double click on Left's client starts its tracker loop, which makes
    // the client system modal.
    void startTracking()
    {
        ASSERT_TRUE(driver->doubleClick(left, 50, 60));
        ASSERT_TRUE(PointerTestApp::tracking());
        ASSERT_EQ(driver->sysModalWindow(), left);
        PointerTestApp::log().clear();
    }
};

struct RefusedCase {
    const char* name;
    std::function<bool(HeadlessDriver&, HWND right, HWND leftFrame)> press;
};

// Presses outside the system-modal window are refused with the warning
// alarm, whichever thread owns the window pressed; nothing reaches it.
TEST_F(SysModalTest, PressesElsewhereSoundTheAlarmAndReachNothing)
{
    const RefusedCase cases[] = {
        {"click on another thread's window", [](HeadlessDriver& d, HWND r, HWND) { return d.click(r, 30, 30); }},
        {"press on another thread's window", [](HeadlessDriver& d, HWND r, HWND) { return d.pointerDown(r, 30, 30); }},
        {"context menu on another thread's window",
         [](HeadlessDriver&, HWND r, HWND) { return InputRouter::contextMenu(r, 30, 30); }},
        {"click on the modal window's own frame",
         [](HeadlessDriver& d, HWND, HWND f) { return d.click(f, 150, 195); }},
    };
    startTracking();
    HWND leftFrame = PointerTestApp::frame(PointerSide::Left);
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::size_t alarms = driver->alarms().size();
        EXPECT_FALSE(c.press(*driver, right, leftFrame));
        ASSERT_EQ(driver->alarms().size(), alarms + 1);
        EXPECT_EQ(driver->alarms().back(), WA_WARNING);
        EXPECT_TRUE(PointerTestApp::log().matches({})) << "the refused press reached a window";
        EXPECT_TRUE(PointerTestApp::tracking());
    }
    ASSERT_TRUE(driver->key("ESC"));
}

// The system-modal window's thread goes on getting its input: moves over
// other windows come to it in its own coordinates (the pointer queries
// still tell where the pointer is), keys come to it wherever the focus
// is, and after it ends the other windows take input again.
TEST_F(SysModalTest, TheModalWindowKeepsGettingItsInput)
{
    startTracking();
    WinSetFocus(HWND_DESKTOP, right);
    ASSERT_TRUE(driver->pointerMove(right, 40, 50));
    EXPECT_EQ(driver->windowUnderPointer(), right);
    POINTL screen = onScreen(right, 40, 50);
    POINTL inLeft = screen;
    WinMapWindowPoints(HWND_DESKTOP, left, &inLeft, 1);
    ASSERT_TRUE(driver->pointerMove(left, 70, 80));
    ASSERT_TRUE(driver->key("ESC"));
    EXPECT_FALSE(PointerTestApp::tracking());
    EXPECT_EQ(driver->sysModalWindow(), NULLHANDLE);
    EXPECT_TRUE(PointerTestApp::log().matches(
        {{WM_MOUSEMOVE, Posted, Required, point(static_cast<SHORT>(inLeft.x), static_cast<SHORT>(inLeft.y))},
         {WM_MOUSEMOVE, Posted, Required, point(70, 80)},
         {WM_CHAR, Posted},
         {PointerTestApp::UM_TRACKING, Sent, Required, 0},
         {WM_CHAR, Posted}},
        left));
    std::size_t alarms = driver->alarms().size();
    PointerTestApp::log().clear();
    ASSERT_TRUE(driver->click(right, 30, 30));
    EXPECT_TRUE(PointerTestApp::log().matches(
        {{WM_BUTTON1DOWN, Posted}, {WM_BUTTON1UP, Posted}, {WM_BUTTON1CLICK, Posted}}, right));
    EXPECT_EQ(driver->alarms().size(), alarms);
}

// The double click that starts the tracker, the release that follows it
// and the click that ends it, in order; the release is handled inside the
// tracker's loop.
TEST_F(SysModalTest, ClickEndsTheTrackerLoop)
{
    ASSERT_TRUE(driver->doubleClick(left, 50, 60));
    ASSERT_TRUE(driver->pointerMove(left, 60, 60));
    ASSERT_TRUE(driver->click(left, 60, 60));
    EXPECT_FALSE(PointerTestApp::tracking());
    EXPECT_TRUE(PointerTestApp::log().matches({{WM_BUTTON1DOWN, Posted},
                                               {WM_BUTTON1UP, Posted},
                                               {WM_BUTTON1CLICK, Posted},
                                               {WM_BUTTON1DBLCLK, Posted},
                                               {PointerTestApp::UM_TRACKING, Sent, Required, 1},
                                               {WM_BUTTON1UP, Posted},
                                               {WM_MOUSEMOVE, Posted},
                                               {WM_BUTTON1DOWN, Posted},
                                               {WM_BUTTON1UP, Posted},
                                               {WM_BUTTON1CLICK, Posted},
                                               {PointerTestApp::UM_TRACKING, Sent, Required, 0}},
                                              left));
}

}  // namespace
