// Start-up of the application: main window, title, placement, normal end,
// and every way the start can fail.
#include <gtest/gtest.h>

#include "platform/dos/BeepRecorder.h"
#include "platform/testing/FaultInjector.h"
#include "platform/win/Desktop.h"
#include "platform/win/ResourceTable.h"
#include "platform/win/WinApi.h"
#include "support/AppFixture.h"

namespace {

class StartupTest : public AppFixture {};

// On the default desktop of 1024 by 768 the frame starts at an eighth of each side and covers
// three quarters of it: 1024 / 8 = 128 and 1024 * 3 / 4 = 768 across, 768 / 8 = 96 and 768 * 3 / 4
// = 576 up.
TEST_F(StartupTest, MainWindowHasTitleMenuAndPlacement)
{
    startApp();
    HWND frame = driver->mainFrame();
    ASSERT_NE(frame, NULLHANDLE);
    EXPECT_EQ(driver->text(frame), "Vorlix  - - V0.09");
    SWP swp = framePos(frame);
    EXPECT_EQ(swp.x, 128);
    EXPECT_EQ(swp.y, 96);
    EXPECT_EQ(swp.cx, 768);
    EXPECT_EQ(swp.cy, 576);
    EXPECT_TRUE(WinIsWindowVisible(frame));
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), frame);
    EXPECT_NE(WinWindowFromID(frame, FID_MENU), NULLHANDLE);
    closeAndExpectExit(0);
}

TEST_F(StartupTest, PlacementFollowsTheDesktopSize)
{
    startApp(1000, 601);
    SWP swp = framePos(driver->mainFrame());
    EXPECT_EQ(swp.x, 125);
    EXPECT_EQ(swp.y, 75);
    EXPECT_EQ(swp.cx, 750);
    EXPECT_EQ(swp.cy, 450);
    closeAndExpectExit(0);
}

TEST_F(StartupTest, ClearAndUnknownCommandsDoNothing)
{
    startApp();
    EXPECT_TRUE(driver->menu(2500));
    EXPECT_TRUE(driver->running());
    // Doing nothing means that no plot window opens and no beep sounds, while the application
    // keeps running.
    EXPECT_TRUE(plotFrames().empty());
    EXPECT_EQ(BeepRecorder::instance().count(), 0u);
    closeAndExpectExit(0);
}

TEST_F(StartupTest, SaveAndCopyWithoutPlotWindowBeep)
{
    startApp();
    driver->menu(1300);
    driver->menu(2300);
    // One beep is expected for each of the two commands, both with the same pitch and length.
    std::vector<BeepRecord> beeps = BeepRecorder::instance().beeps();
    ASSERT_EQ(beeps.size(), 2u);
    for (const BeepRecord& beep : beeps) {
        EXPECT_EQ(beep.frequency, 60u);
        EXPECT_EQ(beep.duration, 100u);
    }
    closeAndExpectExit(0);
}

// One row of the failure table. The call is both the name given to the fault injector and the end
// of the generated test name, so each call can stand in the table only once.
struct StartFailure {
    const char* call;
    const char* message;  // nullptr: a beep instead of a message
};

class StartFailureTest : public AppFixture, public ::testing::WithParamInterface<StartFailure> {};

TEST_P(StartFailureTest, EndsWithItsReactionAndExitCodeOne)
{
    const StartFailure& row = GetParam();
    // The failure has to be armed before the start, as the calls it hits are made while the
    // application starts up.
    FaultInjector::instance().failNext(row.call);
    startApp();
    if (row.message) {
        ASSERT_TRUE(driver->waitFor([&] { return !driver->messageBoxes().empty(); }, 30000));
        HWND box = driver->messageBoxes().front();
        EXPECT_EQ(driver->messageBoxText(box), row.message);
        {
            // The alarm list belongs to the shared desktop, so it is read under the desktop's
            // lock. Exactly one error alarm must accompany the message.
            std::lock_guard<std::recursive_mutex> guard(Desktop::instance().lock());
            EXPECT_EQ(Desktop::instance().alarms, std::vector<ULONG>{WA_ERROR});
        }
        // While the message is up there must be no main window, not even after the failed creation
        // of one.
        EXPECT_EQ(driver->mainFrame(), NULLHANDLE);
        driver->answerMessageBox(box);
        // The two reactions exclude each other: a start that shows a message does not beep as
        // well.
        EXPECT_EQ(BeepRecorder::instance().count(), 0u);
    }
    // Starts at a value other than the expected 1, so that an exit code that was not filled in
    // cannot pass.
    int code = -1;
    ASSERT_TRUE(driver->waitExit(5000, &code));
    EXPECT_EQ(code, 1);
    if (!row.message) {
        std::vector<BeepRecord> beeps = BeepRecorder::instance().beeps();
        ASSERT_EQ(beeps.size(), 1u);
        EXPECT_EQ(beeps[0].frequency, 60u);
        EXPECT_EQ(beeps[0].duration, 100u);
    }
}

// A Presentation Manager message box needs a message queue, so the two calls that come before
// there is one can only be answered with a beep. The later ones each have their message.
INSTANTIATE_TEST_SUITE_P(FailureTable, StartFailureTest,
                         ::testing::Values(StartFailure{"WinInitialize", nullptr},
                                           StartFailure{"WinCreateMsgQueue", nullptr},
                                           StartFailure{"DosExitList", "Cannot load Exit List processor."},
                                           StartFailure{"WinLoadString", "Initialization failed."},
                                           StartFailure{"WinRegisterClass", "Initialization failed."},
                                           StartFailure{"WinCreateStdWindow", "Failed to create main window."}),
                         [](const auto& info) { return std::string(info.param.call); });

TEST_F(StartupTest, SecondStringMissingAlsoFailsInitialisation)
{
    // Called only for its effect: the resource table exists before the failure is armed.
    ResourceTable::instance();
    FaultInjector::instance().failNext("WinLoadString", 2);
    startApp();
    ASSERT_TRUE(driver->waitFor([&] { return !driver->messageBoxes().empty(); }, 30000));
    EXPECT_EQ(driver->messageBoxText(driver->messageBoxes().front()), "Initialization failed.");
    driver->answerMessageBox(driver->messageBoxes().front());
    int code = -1;
    ASSERT_TRUE(driver->waitExit(5000, &code));
    EXPECT_EQ(code, 1);
}

}  // namespace
