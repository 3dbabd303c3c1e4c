// The keyboard follows activation: a press anywhere on a frame (client,
// title bar, border) activates it and gives the focus back to the window
// inside it that had it last (its client when none did), so the keys the
// user types next reach that frame's thread.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/input/InputRouter.h"
#include "platform/testing/HeadlessDriver.h"
#include "platform/win/WinApi.h"
#include "support/PointerTestApp.h"

namespace {

class ActivationFocusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PointerTestApp::reset();
        driver = std::make_unique<HeadlessDriver>(PointerTestApp::entry());
        driver->start();
        left = PointerTestApp::client(PointerSide::Left);
        right = PointerTestApp::client(PointerSide::Right);
    }
    void TearDown() override
    {
        PointerTestApp::unwind();
        driver->endApplication();
        EXPECT_EQ(driver->leftovers(), "");
        driver.reset();
    }

    // The characters typed at a client since the log was cleared.
    int keysAt(HWND client) const
    {
        int count = 0;
        for (const LoggedMessage& entry : PointerTestApp::log().entriesOf(client))
            count += entry.msg == WM_CHAR && !(SHORT1FROMMP(entry.mp1) & KC_KEYUP);
        return count;
    }

    std::unique_ptr<HeadlessDriver> driver;
    HWND left = NULLHANDLE;
    HWND right = NULLHANDLE;
};

struct PressCase {
    const char* name;
    // The window pressed on, in the frame "Right", and the point in it.
    std::function<HWND(HWND frame)> window;
    LONG x;
    LONG y;
};

void PrintTo(const PressCase& row, std::ostream* out)
{
    *out << row.name;
}

class ActivationPressTest : public ActivationFocusTest, public ::testing::WithParamInterface<PressCase> {};

// With the focus on Left's client, a press on any part of Right makes
// Right the active frame with the focus on its client; a key then reaches
// Right alone.
TEST_P(ActivationPressTest, PressOnAFrameGivesItsClientTheKeys)
{
    const PressCase& row = GetParam();
    const HWND frame = PointerTestApp::frame(PointerSide::Right);
    ASSERT_TRUE(driver->click(left, 10, 10));
    ASSERT_EQ(WinQueryFocus(HWND_DESKTOP), left);
    PointerTestApp::log().clear();
    ASSERT_TRUE(driver->click(row.window(frame), row.x, row.y));
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), frame);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), right);
    EXPECT_TRUE(driver->key("a"));
    EXPECT_EQ(keysAt(right), 1);
    EXPECT_EQ(keysAt(left), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, ActivationPressTest,
    ::testing::Values(PressCase{"Client", [](HWND frame) { return WinWindowFromID(frame, FID_CLIENT); }, 20, 20},
                      PressCase{"TitleBar", [](HWND frame) { return WinWindowFromID(frame, FID_TITLEBAR); }, 30, 3},
                      PressCase{"Border", [](HWND frame) { return frame; }, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The focus comes back to the window that had it when the frame was last
// active, here Right's title bar rather than its client; a press on the
// frame that already holds the focus leaves it where it is.
TEST_F(ActivationFocusTest, ActivationRestoresTheFramesLastFocus)
{
    const HWND frame = PointerTestApp::frame(PointerSide::Right);
    const HWND title = WinWindowFromID(frame, FID_TITLEBAR);
    ASSERT_TRUE(driver->click(right, 10, 10));
    ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, title));
    ASSERT_TRUE(driver->click(left, 10, 10));
    ASSERT_EQ(WinQueryFocus(HWND_DESKTOP), left);
    ASSERT_TRUE(driver->click(right, 10, 10));
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), title);
    ASSERT_TRUE(driver->click(frame, 1, 1));
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), title);
}

// A frame shown and activated by its program takes the focus with the
// activation: the keys go to its client from then on.
TEST_F(ActivationFocusTest, ProgramActivationMovesTheFocus)
{
    ASSERT_TRUE(driver->click(left, 10, 10));
    const HWND frame = PointerTestApp::frame(PointerSide::Right);
    ASSERT_TRUE(WinSetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_ZORDER | SWP_ACTIVATE));
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), right);
    ASSERT_TRUE(WinSetActiveWindow(HWND_DESKTOP, PointerTestApp::frame(PointerSide::Left)));
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), left);
}

} // namespace
