// The graphic construction's small dialogs: the delay with its slider tied
// to the milliseconds field and passed on at every change, and the bounds
// of the start value and iterate fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/GraphicConstructionFixture.h"
#include "platform/dos/BeepRecorder.h"
#include "platform/win/DialogApi.h"
#include "resources/dlg.h"

namespace {

enum class Input { Type, Slide };

// One change in dialog 3 and what the dialog and the running job show
// after it.
struct DelayStep {
    const char* what;
    Input input;
    const char* text;
    SHORT position;
    SHORT arm;
    const char* shown;
    std::int32_t delayMs;
    std::size_t beeps;
};

const DelayStep delaySteps[] = {
    {"1234 puts the arm on 123", Input::Type, "1234", 0, 123, "1234", 1234, 0},
    {"5000 puts it on the last position", Input::Type, "5000", 0, 249, "5000", 5000, 0},
    {"position 37 shows 370", Input::Slide, "", 37, 37, "370", 370, 0},
    {"10000 is refused", Input::Type, "10000", 0, 37, "370", 370, 1},
    {"a decimal point is refused", Input::Type, "12.5", 0, 37, "370", 370, 1},
    {"9999 is the largest", Input::Type, "9999", 0, 249, "9999", 9999, 0},
    {"0 is the smallest", Input::Type, "0", 0, 0, "0", 0, 0},
};

// A text typed into a field of dialog 4 or 5 and what the field shows once
// the focus has left it.
struct FieldStep {
    const char* text;
    const char* shown;
    std::size_t beeps;
};

class ConstructionDialogTest : public ConstructionFixture {
protected:
    void openDelayDialog()
    {
        choose(IDM_GC_DELAY);
        ASSERT_TRUE(driver->waitDialog("Verzögerung", 30000));
    }

    // Types each text into FIELD and moves the focus to OK.
    void checkSteps(USHORT field, const std::vector<FieldStep>& steps)
    {
        for (const FieldStep& step : steps) {
            BeepRecorder::instance().clear();
            driver->type(field, step.text);
            driver->focus(DID_OK);
            EXPECT_EQ(driver->controlText(field), step.shown) << step.text;
            EXPECT_EQ(BeepRecorder::instance().count(), step.beeps) << step.text;
        }
    }
};

TEST_F(ConstructionDialogTest, SliderAndMillisecondsStayTiedAndReachTheJob)
{
    startApp();
    open(3.5L, 100, 100);
    openDelayDialog();
    EXPECT_EQ(driver->controlText(IDC_DL_MILLISECONDS), "500");
    EXPECT_EQ(driver->sliderPosition(IDC_DL_SLIDER), 50);
    EXPECT_EQ(driver->checkState(IDC_DL_TIME), 1);
    EXPECT_EQ(driver->checkState(IDC_DL_KEY), 0);
    for (const DelayStep& step : delaySteps) {
        BeepRecorder::instance().clear();
        if (step.input == Input::Type) {
            driver->type(IDC_DL_MILLISECONDS, step.text);
            driver->focus(IDC_DL_SLIDER);
        } else {
            driver->slider(IDC_DL_SLIDER, step.position);
        }
        EXPECT_EQ(driver->sliderPosition(IDC_DL_SLIDER), step.arm) << step.what;
        EXPECT_EQ(driver->controlText(IDC_DL_MILLISECONDS), step.shown) << step.what;
        EXPECT_EQ(job().delayMs, step.delayMs) << step.what;
        EXPECT_EQ(BeepRecorder::instance().count(), step.beeps) << step.what;
    }
    driver->press(DID_OK);
    EXPECT_EQ(job().delayMs, 0);
    closeAndExpectExit(0);
}

// The radio buttons mark only themselves and switch the running
// animation at once; Cancel puts back what was set before the dialog, OK
// keeps it.
TEST_F(ConstructionDialogTest, ModeChangesAtOnceAndCancelRestoresTheEarlierSettings)
{
    startApp();
    open(3.5L, 100, 100);
    openDelayDialog();
    driver->press(IDC_DL_KEY);
    EXPECT_EQ(driver->checkState(IDC_DL_KEY), 1);
    EXPECT_EQ(driver->checkState(IDC_DL_TIME), 0);
    EXPECT_EQ(job().delayMode, DELAY_KEY_PRESS);
    driver->type(IDC_DL_MILLISECONDS, "40");
    driver->focus(IDC_DL_KEY);
    EXPECT_EQ(job().delayMs, 40);
    driver->press(DID_CANCEL);
    EXPECT_EQ(job().delayMode, DELAY_TIME);
    EXPECT_EQ(job().delayMs, 500);

    openDelayDialog();
    driver->press(IDC_DL_KEY);
    driver->press(IDC_DL_TIME);
    EXPECT_EQ(driver->checkState(IDC_DL_TIME), 1);
    EXPECT_EQ(driver->checkState(IDC_DL_KEY), 0);
    driver->press(IDC_DL_KEY);
    driver->press(DID_OK);
    EXPECT_EQ(job().delayMode, DELAY_KEY_PRESS);
    openDelayDialog();
    EXPECT_EQ(driver->checkState(IDC_DL_KEY), 1);
    EXPECT_EQ(driver->checkState(IDC_DL_TIME), 0);
    driver->press(DID_CANCEL);
    closeAndExpectExit(0);
}

// A key that the dialog has no use for beeps and reaches the construction
// waiting behind it; Enter still presses OK.
TEST_F(ConstructionDialogTest, KeysInTheDelayDialogReleaseAWaitingCycle)
{
    startApp();
    open(2.0L, 200, 200);
    waitForKeys();
    addStartValue(40, "0.2");
    ASSERT_TRUE(waitPel(40, 50, RED));
    openDelayDialog();
    BeepRecorder::instance().clear();
    driver->key("a");
    EXPECT_EQ(BeepRecorder::instance().count(), 1u);
    EXPECT_TRUE(waitPel(64, 80, RED));
    driver->key("ENTER");
    EXPECT_TRUE(driver->noDialog());
    EXPECT_EQ(BeepRecorder::instance().count(), 1u);
    closeAndExpectExit(0);
}

// A double click picks a column too; dialog 4 proposes its value and
// accepts 0 to 1, and after Cancel no start value is added whatever was
// typed.
TEST_F(ConstructionDialogTest, StartValueLiesBetweenZeroAndOne)
{
    startApp();
    open(3.5L, 100, 100);
    driver->doubleClick(client(), 30, 10);
    driver->pointerMove(client(), 25, 12);
    driver->click(client(), 25, 12);
    ASSERT_TRUE(driver->waitDialog("Startwert x0", 30000));
    EXPECT_EQ(driver->controlText(IDC_SV_X0), "0.250000000000000");
    checkSteps(IDC_SV_X0, {
                              {"1.01", "0.250000000000000", 1},
                              {"0", "0.000000000000000", 0},
                              {"-0.1", "0.000000000000000", 1},
                              {"1", "1.000000000000000", 0},
                              {"0,5", "1.000000000000000", 1},
                              {"1e-1", "1.000000000000000", 1},
                          });
    driver->press(DID_CANCEL);
    EXPECT_TRUE(job().startValues.empty());
    closeAndExpectExit(0);
}

// Dialog 5 accepts 1 to 99999; Cancel leaves the drawn iterate alone.
TEST_F(ConstructionDialogTest, IterateLiesBetweenOneAnd99999)
{
    startApp();
    open(3.5L, 100, 100);
    choose(IDM_GC_ITERATE);
    ASSERT_TRUE(driver->waitDialog("n-te Iterierte", 30000));
    EXPECT_EQ(driver->controlText(IDC_IT_N), "1");
    checkSteps(IDC_IT_N, {
                             {"0", "1", 1},
                             {"99999", "99999", 0},
                             {"100000", "99999", 1},
                             {"3", "3", 0},
                         });
    driver->press(DID_CANCEL);
    EXPECT_EQ(job().iterateN, 1);
    closeAndExpectExit(0);
}

} // namespace
