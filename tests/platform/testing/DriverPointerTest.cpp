// The driver's pointer input returns once the application has handled it,
// also while a thread waits for input inside a tracker's loop, so tests
// need no sleeps; and it reads the pointer the way the window system has it.
#include <gtest/gtest.h>

#include <memory>

#include "platform/testing/HeadlessDriver.h"
#include "platform/win/WinApi.h"
#include "support/PointerTestApp.h"

namespace {

constexpr MessageDelivery Posted = MessageDelivery::Posted;
constexpr MessageDelivery Sent = MessageDelivery::Sent;
constexpr Presence Required = Presence::Required;

class DriverPointerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PointerTestApp::reset();
        driver = std::make_unique<HeadlessDriver>(PointerTestApp::entry());
        driver->start();
        left = PointerTestApp::client(PointerSide::Left);
        PointerTestApp::log().clear();
    }
    void TearDown() override
    {
        PointerTestApp::unwind();
        driver->endApplication();
        EXPECT_EQ(driver->leftovers(), "");
        driver.reset();
    }

    std::unique_ptr<HeadlessDriver> driver;
    HWND left = NULLHANDLE;
};

// Each input is in the log when the call returns: the tracker's loop
// waiting in WinGetMsg counts as idle, even with a message for another
// window of its thread left waiting in the queue.
TEST_F(DriverPointerTest, InputReturnsOnceATrackerLoopWaitsAgain)
{
    ASSERT_TRUE(driver->doubleClick(left, 50, 60));
    ASSERT_TRUE(PointerTestApp::tracking());
    WinPostMsg(PointerTestApp::frame(PointerSide::Left), UM_MARK, nullptr, nullptr);
    EXPECT_TRUE(driver->waitIdle(30000)) << "the message the tracker leaves for the frame counts as work";
    PointerTestApp::log().clear();
    ASSERT_TRUE(driver->pointerMove(left, 70, 80));
    EXPECT_TRUE(PointerTestApp::log().matches({{WM_MOUSEMOVE, Posted, Required, LONGFROMMP(MPFROM2SHORT(70, 80))}}));
    ASSERT_TRUE(driver->click(left, 70, 80));
    EXPECT_FALSE(PointerTestApp::tracking());
    EXPECT_TRUE(PointerTestApp::log().matches({{WM_MOUSEMOVE, Posted},
                                               {WM_BUTTON1DOWN, Posted},
                                               {WM_BUTTON1UP, Posted},
                                               {WM_BUTTON1CLICK, Posted},
                                               {PointerTestApp::UM_TRACKING, Sent},
                                               {UM_MARK, Sent}}))
        << "the frame's message waited for the tracker to end, then went to the client";
}

// A thread busy in a handler is not idle; it is once the handler returns.
TEST_F(DriverPointerTest, BusyThreadIsNotIdle)
{
    WinPostMsg(left, UM_HOLD, nullptr, nullptr);
    EXPECT_FALSE(driver->waitIdle(50));
    PointerTestApp::release();
    EXPECT_TRUE(driver->waitIdle(30000));
}

// The pointer the driver reports is where its input put it.
TEST_F(DriverPointerTest, PointerIsWhereTheInputLeftIt)
{
    HWND right = PointerTestApp::client(PointerSide::Right);
    ASSERT_TRUE(driver->drag(left, 10, 10, 30, 40));
    POINTL end{30, 40};
    WinMapWindowPoints(left, HWND_DESKTOP, &end, 1);
    EXPECT_EQ(driver->pointer().x, end.x);
    EXPECT_EQ(driver->pointer().y, end.y);
    EXPECT_EQ(driver->windowUnderPointer(), left);
    ASSERT_TRUE(driver->pointerMove(right, 5, 6));
    EXPECT_EQ(driver->windowUnderPointer(), right);
}

}  // namespace
