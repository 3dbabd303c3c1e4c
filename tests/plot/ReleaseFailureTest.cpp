// Release calls that fail while a calculating window closes: the window,
// its queue, its popup menu and every graphics object it made still go.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "calc/bifurcation/LogisticMapWindow.h"
#include "platform/dos/DosApi.h"
#include "platform/dos/ThreadRegistry.h"
#include "platform/gpi/GpiApi.h"
#include "platform/testing/FaultInjector.h"
#include "platform/win/Desktop.h"
#include "platform/win/DialogApi.h"
#include "support/AppFixture.h"

namespace {

// What the desktop holds at one moment.
struct Census {
    LONG graphicsObjects;
    std::size_t windows;
    std::size_t queues;
    std::size_t threads;

    static Census take()
    {
        std::lock_guard<std::recursive_mutex> guard(Desktop::instance().lock());
        return Census{gpiLiveObjects(), Desktop::instance().allWindows().size(), Desktop::instance().queues().size(),
                      ThreadRegistry::instance().liveThreads()};
    }

    bool operator==(const Census&) const = default;
};

void PrintTo(const Census& c, std::ostream* out)
{
    *out << c.graphicsObjects << " graphics objects, " << c.windows << " windows, " << c.queues << " queues, "
         << c.threads << " threads";
}

struct ReleaseFault {
    const char* call;
    int failures;
};

void PrintTo(const ReleaseFault& fault, std::ostream* out)
{
    *out << fault.call << " x" << fault.failures;
}

const ReleaseFault faults[] = {
    {"GpiDeleteBitmap", 1}, {"GpiDeleteBitmap", 2},    {"GpiDestroyPS", 1},       {"GpiDestroyPS", 2},
    {"DevCloseDC", 1},      {"DevCloseDC", 2},         {"WinDestroyMsgQueue", 1}, {"WinDestroyMsgQueue", 2},
    {"WinDestroyWindow", 1}, {"WinDestroyWindow", 2},
};

const ReleaseFault windowFaults[] = {
    {"GpiDestroyPS", 1},       {"GpiDestroyPS", 2},     {"WinDestroyMsgQueue", 1},
    {"WinDestroyMsgQueue", 2}, {"WinDestroyWindow", 1}, {"WinDestroyWindow", 2},
};

const ReleaseFault mainWindowFaults[] = {
    {"WinDestroyMsgQueue", 1}, {"WinDestroyMsgQueue", 2}, {"WinDestroyWindow", 1}, {"WinDestroyWindow", 2},
};

class ReleaseFailureTest : public AppFixture, public ::testing::WithParamInterface<ReleaseFault> {
protected:
    // Opens a bifurcation diagram that would calculate for hours.
    HWND openCalculating()
    {
        auto* record = new LogisticMapParams();
        record->resolutionX = 9999;
        record->transientIterations = 999999;
        beginThread(LogisticMapWindow::runWindowThread, 128000, record);
        EXPECT_TRUE(driver->waitDialog("", 30000));
        driver->press(DID_OK);
        HWND frame = plotFrames().empty() ? NULLHANDLE : plotFrames().front();
        EXPECT_NE(frame, NULLHANDLE);
        EXPECT_EQ(plotOf(frame)->picture->finished, 0);
        return frame;
    }

    void arm() { FaultInjector::instance().failNext(GetParam().call, GetParam().failures); }

    // Waits until the desktop holds what it held before, then checks that
    // every armed failure was met by a release call.
    void expectBackTo(const Census& before)
    {
        driver->waitFor([&] { return Census::take() == before; }, 30000);
        EXPECT_EQ(Census::take(), before);
        EXPECT_EQ(FaultInjector::instance().pending(GetParam().call), 0) << "no release call met the failure";
    }
};

TEST_P(ReleaseFailureTest, ClosingACalculatingWindowLeavesNothingBehind)
{
    startApp();
    const Census before = Census::take();
    HWND frame = openCalculating();
    arm();
    driver->closeFrame(frame);
    expectBackTo(before);
    closeAndExpectExit(0);
}

TEST_P(ReleaseFailureTest, ClosingTheMainWindowDuringACalculationLeavesNothingBehind)
{
    startApp();
    openCalculating();
    arm();
    closeAndExpectExit(0);
    driver->endApplication();
    EXPECT_EQ(FaultInjector::instance().pending(GetParam().call), 0) << "no release call met the failure";
}

// The exit list releases the main frame and queue: a failed release there
// is made again too. While a calculation closes, the armed failure may meet
// either the plot window's releases or these; here it can only meet these.
class MainWindowReleaseTest : public ReleaseFailureTest {};

TEST_P(MainWindowReleaseTest, ClosingTheMainWindowLeavesNothingBehind)
{
    startApp();
    arm();
    closeAndExpectExit(0);
    driver->endApplication();
    EXPECT_EQ(FaultInjector::instance().pending(GetParam().call), 0) << "no release call met the failure";
}

// A cancelled start made no bitmap: only the window's own releases remain.
class CancelledStartReleaseTest : public ReleaseFailureTest {};

TEST_P(CancelledStartReleaseTest, CancelledStartLeavesNothingBehind)
{
    startApp();
    const Census before = Census::take();
    beginThread(LogisticMapWindow::runWindowThread, 128000, nullptr);
    ASSERT_TRUE(driver->waitDialog("", 30000));
    arm();
    driver->press(DID_CANCEL);
    expectBackTo(before);
    closeAndExpectExit(0);
}

std::string faultName(const ::testing::TestParamInfo<ReleaseFault>& info)
{
    return std::string(info.param.call) + "x" + std::to_string(info.param.failures);
}

INSTANTIATE_TEST_SUITE_P(Calls, ReleaseFailureTest, ::testing::ValuesIn(faults), faultName);
INSTANTIATE_TEST_SUITE_P(Calls, MainWindowReleaseTest, ::testing::ValuesIn(mainWindowFaults), faultName);
INSTANTIATE_TEST_SUITE_P(Calls, CancelledStartReleaseTest, ::testing::ValuesIn(windowFaults), faultName);

} // namespace
