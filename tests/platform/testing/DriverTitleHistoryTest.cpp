// The titles the driver records for each frame: every one in order, kept a
// while after the frame closed, and bounded over a long run, in which a
// closed frame's record would otherwise stay for good.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/HeadlessDriver.h"
#include "platform/win/WinApi.h"
#include "shell/VorlixApplication.h"

namespace {

// Runs frames of a bare window class through title changes and closes, then checks what the driver
// recorded for them. The fixture starts the driver before it makes the test thread's own anchor
// and message queue, which the windows created here need. Each test sets titles through
// frameShowing and reads them back by frame handle, also after the window is destroyed.
MRESULT plainProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class DriverTitleHistoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        driver.start();
        hab = WinInitialize(0);
        hmq = WinCreateMsgQueue(hab, 0);
        ASSERT_TRUE(WinRegisterClass(hab, "Plain", plainProc, 0, 8));
    }
    void TearDown() override
    {
        // Undone in reverse order of creation, and before the leftovers are checked, so the test's
        // own queue is gone by then.
        WinDestroyMsgQueue(hmq);
        WinTerminate(hab);
        driver.endApplication();
        EXPECT_EQ(driver.leftovers(), "");
    }
    // A frame that shows TITLES one after the other.
    HWND frameShowing(const std::vector<std::string>& titles)
    {
        ULONG flags = FCF_TITLEBAR | FCF_SIZEBORDER;
        HWND client = NULLHANDLE;
        // Created with an empty title, which must not show up in the history: the tests expect
        // exactly the titles set below.
        HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "Plain", "", 0, NULLHANDLE, 0, &client);
        for (const std::string& title : titles)
            WinSetWindowText(frame, title.c_str());
        return frame;
    }

    HeadlessDriver driver{VorlixApplication::entry()};
    HAB hab = 0;
    HMQ hmq = 0;
};

TEST_F(DriverTitleHistoryTest, ClosedFramesAreKeptOnlyForAWhile)
{
    const std::vector<std::string> shown{"A 0 %", "A 50 %", "A"};
    std::vector<HWND> closed;
    // The <= closes one frame more than the driver keeps, so just the first is dropped and
    // closed[1] is the oldest still recorded.
    for (std::size_t i = 0; i <= HeadlessDriver::CLOSED_FRAMES_KEPT; ++i) {
        HWND frame = frameShowing(shown);
        ASSERT_NE(frame, NULLHANDLE);
        EXPECT_TRUE(WinDestroyWindow(frame));
        closed.push_back(frame);
    }
    EXPECT_TRUE(driver.titleHistory(closed.front()).empty()) << "the oldest closed frame is forgotten";
    EXPECT_EQ(driver.titleHistory(closed[1]), shown);
    EXPECT_EQ(driver.titleHistory(closed.back()), shown);
}

TEST_F(DriverTitleHistoryTest, AFrameKeepsItsLatestTitles)
{
    std::vector<std::string> titles;
    // Ten titles too many: "T 0" to "T 9" fall out, which leaves "T 10" in front.
    for (std::size_t i = 0; i < HeadlessDriver::TITLE_HISTORY_LIMIT + 10; ++i)
        titles.push_back("T " + std::to_string(i));
    HWND frame = frameShowing(titles);
    ASSERT_NE(frame, NULLHANDLE);
    const std::vector<std::string> kept = driver.titleHistory(frame);
    ASSERT_EQ(kept.size(), HeadlessDriver::TITLE_HISTORY_LIMIT);
    EXPECT_EQ(kept.front(), "T 10");
    EXPECT_EQ(kept.back(), titles.back());
    EXPECT_TRUE(WinDestroyWindow(frame));
    EXPECT_EQ(driver.titleHistory(frame).size(), HeadlessDriver::TITLE_HISTORY_LIMIT) << "kept after the close";
}

} // namespace
