// WMP_POINTERLEAVE: the window the pointer was over hears once that it
// left, when a move or press puts the pointer over another window; moves
// within one window say nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>

#include "platform/testing/HeadlessDriver.h"
#include "platform/win/WinApi.h"
#include "support/PointerTestApp.h"

namespace {

// The counters and saved procedures are atomic because countingProc runs on the threads that own
// the windows while the test's thread resets and reads them.
std::atomic<int> leftLeaves{0};
std::atomic<int> rightLeaves{0};
std::atomic<PFNWP> leftProc{nullptr};
std::atomic<PFNWP> rightProc{nullptr};
std::atomic<HWND> leftClient{NULLHANDLE};

// Counts the leaves of each client, then lets it handle the message.
MRESULT countingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    // Two windows are subclassed with this procedure, so a handle other than leftClient means the
    // right client.
    const bool left = hwnd == leftClient.load();
    if (msg == WMP_POINTERLEAVE)
        ++(left ? leftLeaves : rightLeaves);
    return (left ? leftProc : rightProc).load()(hwnd, msg, mp1, mp2);
}

class PointerLeaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PointerTestApp::reset();
        driver = std::make_unique<HeadlessDriver>(PointerTestApp::entry());
        driver->start();
        left = PointerTestApp::client(PointerSide::Left);
        right = PointerTestApp::client(PointerSide::Right);
        leftLeaves = 0;
        rightLeaves = 0;
        // Stored before the subclassing, because countingProc tells the clients apart by it.
        leftClient = left;
        leftProc = WinSubclassWindow(left, countingProc);
        rightProc = WinSubclassWindow(right, countingProc);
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
    HWND right = NULLHANDLE;
};

struct LeaveCase {
    const char* name;
    std::function<void(HeadlessDriver&, HWND left, HWND right)> gesture;
    // The expected counts share the names of the counters above, so the test reads them through
    // the case, as c.leftLeaves.
    int leftLeaves;
    int rightLeaves;
};

TEST_F(PointerLeaveTest, TheWindowLeftHearsOnce)
{
    const LeaveCase cases[] = {
        {"moves within one window", [](HeadlessDriver& d, HWND l, HWND) {
             d.pointerMove(l, 10, 10);
             d.pointerMove(l, 50, 40);
             d.pointerMove(l, 51, 40);
         }, 0, 0},
        {"over to the other window and on there", [](HeadlessDriver& d, HWND l, HWND r) {
             d.pointerMove(l, 10, 10);
             d.pointerMove(r, 10, 10);
             d.pointerMove(r, 20, 20);
         }, 1, 0},
        {"there and back", [](HeadlessDriver& d, HWND l, HWND r) {
             // Left is left on the way over and Right on the way back, which gives one leave each.
             d.pointerMove(l, 10, 10);
             d.pointerMove(r, 10, 10);
             d.pointerMove(l, 10, 10);
         }, 1, 1},
        {"a press on the other window", [](HeadlessDriver& d, HWND l, HWND r) {
             d.pointerMove(l, 10, 10);
             // No move to the right client comes first, so the press itself has to bring the
             // leave.
             d.click(r, 10, 10);
         }, 1, 0},
        {"off the client onto its frame", [](HeadlessDriver& d, HWND l, HWND) {
             d.pointerMove(l, 10, 10);
             // The position is still relative to the client, so x = -2 lies just outside its left
             // edge.
             d.pointerMove(l, -2, 10);
         }, 1, 0},
    };
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Start from a window neither client is.
        driver->pointerMove(WinQueryWindow(left, QW_PARENT), 1, 1);
        // Parking the pointer on the frame can itself cause a leave: the first case ends at 51,40
        // on the left client. Waiting before the counters are zeroed keeps that leave out of the
        // next case.
        driver->waitIdle();
        leftLeaves = 0;
        rightLeaves = 0;
        c.gesture(*driver, left, right);
        driver->waitIdle();
        EXPECT_EQ(leftLeaves, c.leftLeaves);
        EXPECT_EQ(rightLeaves, c.rightLeaves);
    }
}

} // namespace
