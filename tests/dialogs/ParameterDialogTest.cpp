// Dialogs 10000 and 1003 as the user meets them: values shown, validation
// on focus loss, bounds, the OK test, write-back and read-only mode.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "calc/bifurcation/LogisticMapWindow.h"
#include "calc/liapunov/LiapunovWindow.h"
#include "platform/dos/BeepRecorder.h"
#include "platform/dos/DosApi.h"
#include "platform/win/DialogApi.h"
#include "platform/win/WinApi.h"
#include "resources/dlg.h"
#include "support/AppFixture.h"

namespace {

// Drives the parameter dialogs as a user would and checks what they show and what reaches the
// calculation. A test first calls openDiagram or openLiapunov, which start the app and a window
// thread; it then types and moves the focus through the driver, confirms or cancels, and reads the
// job behind the plot window to see what was written back. Where a calculation was started, the
// test waits for its end before closeAndExpectExit(0).
class ParameterDialogTest : public AppFixture {
protected:
    void openDiagram(const LogisticMapParams& params = LogisticMapParams{})
    {
        startApp();
        // The thread gets its own heap copy, since params may be the default argument, a temporary
        // that does not outlive the call.
        beginThread(LogisticMapWindow::runWindowThread, 128000, new LogisticMapParams(params));
        ASSERT_TRUE(driver->waitDialog("", 30000));
    }
    void openLiapunov(const LiapunovParams& params = LiapunovParams{})
    {
        startApp();
        beginThread(LiapunovWindow::runWindowThread, 128000, new LiapunovParams(params));
        ASSERT_TRUE(driver->waitDialog("", 30000));
    }
    // Types into a field and moves the focus on, so that it validates.
    void enter(USHORT field, const std::string& text, USHORT next)
    {
        ASSERT_TRUE(driver->type(field, text));
        ASSERT_TRUE(driver->focus(next));
    }
    LogisticMapJob* diagramJob()
    {
        // Needs an open plot window, as front() on an empty list is undefined. The cast below is
        // unchecked and holds only for windows from openDiagram; the Liapunov test casts to its
        // own job type.
        HWND frame = plotFrames().front();
        return static_cast<LogisticMapJob*>(plotOf(frame)->job);
    }
    void finishAndClose()
    {
        driver->press(DID_OK);
        ASSERT_TRUE(driver->noDialog());
        ASSERT_TRUE(waitFinished(plotFrames().front(), 30000));
        closeAndExpectExit(0);
    }
};

TEST_F(ParameterDialogTest, DefaultsAreShownAndComeBackUnchangedOnOk)
{
    openDiagram();
    const std::pair<USHORT, const char*> shown[] = {
        {IDC_LM_LAMBDA_MIN, "1"},      {IDC_LM_LAMBDA_MAX, "4"},       {IDC_LM_RESOLUTION_X, "200"},
        {IDC_LM_RESOLUTION_Y, "200"},  {IDC_LM_TRANSIENT, "200"},      {IDC_LM_PLOT_ITERATIONS, "200"},
        {IDC_LM_CLIP_FROM, "0"},       {IDC_LM_CLIP_TO, "1"}};
    for (auto [id, text] : shown)
        EXPECT_EQ(driver->controlText(id), text) << id;
    EXPECT_EQ(driver->dialogSystemMenu(), (std::vector<std::string>{"move", "close"}));
    driver->press(DID_OK);
    LogisticMapJob* job = diagramJob();
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->input.lambdaMin, 1.0L);
    EXPECT_EQ(job->input.lambdaMax, 4.0L);
    // The step is derived, not typed: the lambda range over a resolution of 200, (4 - 1) / 200 =
    // 0.015. The division runs in long double, so the equality holds only if the dialog's result
    // matches to the last bit.
    EXPECT_EQ(job->input.lambdaStep, 3.0L / 200);
    EXPECT_EQ(job->input.transientIterations, 200);
    EXPECT_EQ(job->input.plotIterations, 200);
    EXPECT_EQ(job->input.resolutionY, 200);
    EXPECT_EQ(job->input.clipFrom, 0.0L);
    EXPECT_EQ(job->input.clipTo, 1.0L);
    ASSERT_TRUE(waitFinished(plotFrames().front()));
    closeAndExpectExit(0);
}

struct FieldCase {
    // Becomes the test's name suffix, so it must be unique and made of letters and digits.
    const char* name;
    USHORT field;
    const char* typed;
    // Read only for accepted rows; a refused row is compared with the text the field had before.
    const char* shown;  // after the focus left the field
    bool refused;       // five beeps of 60 Hz
};

class FieldValidationTest : public ParameterDialogTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(FieldValidationTest, ValidatesWhenTheFocusLeaves)
{
    const FieldCase& c = GetParam();
    openDiagram();
    // Cleared after opening, so that the list below holds only what this field's validation
    // sounded.
    BeepRecorder::instance().clear();
    std::string before = driver->controlText(c.field);
    enter(c.field, c.typed, DID_CANCEL);
    EXPECT_EQ(driver->controlText(c.field), c.refused ? before : std::string(c.shown));
    std::vector<BeepRecord> beeps = BeepRecorder::instance().beeps();
    // Compares whole lists: a sixth beep or another pitch fails just as silence does.
    EXPECT_EQ(beeps, c.refused ? std::vector<BeepRecord>(5, BeepRecord{60, 100}) : std::vector<BeepRecord>{});
    EXPECT_FALSE(driver->noDialog()) << "refused input leaves the dialog open";
    driver->press(DID_CANCEL);
    EXPECT_TRUE(driver->waitFor([&] { return plotFrames().empty(); }, 30000)) << "Cancel closes the window";
    closeAndExpectExit(0);
}

// Rows sit on both sides of a limit: lambdaMin refuses 4 but takes 3.99, the horizontal resolution
// refuses 50 but takes 51, the plot iterations refuse 1 but take 2. Others show that an accepted
// text is rewritten, as "2.0e2" becomes "200" and " 2 " becomes "2". When a bound changes, both of
// its rows must move with it.
INSTANTIATE_TEST_SUITE_P(
    Dialog10000, FieldValidationTest,
    ::testing::Values(FieldCase{"DecimalComma", IDC_LM_LAMBDA_MIN, "3,57", "3.57", false},
                      FieldCase{"Exponent", IDC_LM_LAMBDA_MAX, "3E0", "3", false},
                      FieldCase{"LambdaMinFourRefused", IDC_LM_LAMBDA_MIN, "4", "", true},
                      FieldCase{"LambdaMinJustBelowFour", IDC_LM_LAMBDA_MIN, "3.99", "3.99", false},
                      FieldCase{"LambdaMaxZeroRefused", IDC_LM_LAMBDA_MAX, "0", "", true},
                      FieldCase{"LambdaMaxFour", IDC_LM_LAMBDA_MAX, "4", "4", false},
                      FieldCase{"Garbage", IDC_LM_LAMBDA_MIN, "1.5x", "", true},
                      FieldCase{"Empty", IDC_LM_CLIP_TO, "", "", true},
                      FieldCase{"ResolutionFiftyRefused", IDC_LM_RESOLUTION_X, "50", "", true},
                      FieldCase{"ResolutionFiftyOne", IDC_LM_RESOLUTION_X, "51", "51", false},
                      FieldCase{"ResolutionTenThousandRefused", IDC_LM_RESOLUTION_Y, "10000", "", true},
                      FieldCase{"IntegerWithPoint", IDC_LM_RESOLUTION_Y, "2.0e2", "200", false},
                      FieldCase{"IntegerHalfRefused", IDC_LM_TRANSIENT, "2.5", "", true},
                      FieldCase{"PlotOneRefused", IDC_LM_PLOT_ITERATIONS, "1", "", true},
                      FieldCase{"PlotTwo", IDC_LM_PLOT_ITERATIONS, " 2 ", "2", false},
                      FieldCase{"ClipAboveOneRefused", IDC_LM_CLIP_FROM, "1.5", "", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Each value passes its own field's check; only OK compares the two. The range 3.5 to 3.2 falls,
// so the dialog stays open; 3.5 to 3.9 rises, and it closes.
TEST_F(ParameterDialogTest, OkWaitsUntilTheRangesIncrease)
{
    openDiagram();
    enter(IDC_LM_LAMBDA_MIN, "3.5", IDC_LM_LAMBDA_MAX);
    enter(IDC_LM_LAMBDA_MAX, "3.2", IDC_LM_RESOLUTION_X);
    BeepRecorder::instance().clear();
    driver->press(DID_OK);
    EXPECT_FALSE(driver->noDialog());
    EXPECT_EQ(BeepRecorder::instance().count(), 0u) << "OK refuses silently";
    enter(IDC_LM_LAMBDA_MAX, "3.9", IDC_LM_RESOLUTION_X);
    driver->press(DID_OK);
    EXPECT_TRUE(driver->noDialog());
    EXPECT_EQ(diagramJob()->input.lambdaMin, std::strtold("3.5", nullptr));
    EXPECT_EQ(diagramJob()->input.lambdaMax, std::strtold("3.9", nullptr));
    ASSERT_TRUE(waitFinished(plotFrames().front()));
    closeAndExpectExit(0);
}

// A value typed and confirmed with Enter is validated before the command.
TEST_F(ParameterDialogTest, EnterTakesTheValueBeingTyped)
{
    openDiagram();
    ASSERT_TRUE(driver->type(IDC_LM_LAMBDA_MIN, "3.57"));
    ASSERT_TRUE(driver->key("ENTER"));
    EXPECT_TRUE(driver->noDialog());
    EXPECT_EQ(diagramJob()->input.lambdaMin, std::strtold("3.57", nullptr)) << "the extended real of 3.57, not a double";
    // The literal 3.57 is rounded to a double first, and widening it does not bring the lost bits
    // back, so a dialog that read through double would fail here.
    EXPECT_NE(diagramJob()->input.lambdaMin, static_cast<long double>(3.57));
    ASSERT_TRUE(waitFinished(plotFrames().front()));
    closeAndExpectExit(0);
}

// More than 19 significant digits survive when the focus never enters the
// field; once it passes through, the 19-digit text's value replaces them.
TEST_F(ParameterDialogTest, FullPrecisionKeptUntilTheFieldIsVisited)
{
    // The dialog opens with the focus in the first field (lambdaMin), so
    // lambdaMax is the one the focus never enters.
    LogisticMapParams params;
    // With a 64-bit significand, 2^-62 is one unit in the last place at 3, and 2^-64 is one at
    // 0.5. Both parameters are thus the next extended real above a round number.
    params.lambdaMax = 3.0L + 0x1p-62L;
    params.clipTo = 0.5L + 0x1p-64L;
    openDiagram(params);
    // 2^-64 is about 0.54e-19, which rounds up to 1e-19 at 19 significant digits.
    EXPECT_EQ(driver->controlText(IDC_LM_CLIP_TO), "0.5000000000000000001");
    ASSERT_TRUE(driver->focus(IDC_LM_CLIP_TO));
    ASSERT_TRUE(driver->focus(IDC_LM_CLIP_FROM));
    driver->press(DID_OK);
    EXPECT_EQ(diagramJob()->input.lambdaMax, 3.0L + 0x1p-62L);
    // Reading the text back gives 0.5 + 1e-19, about 1.85 units above 0.5, which rounds to two
    // units. The visited field therefore ends one unit above the value it started with.
    EXPECT_EQ(diagramJob()->input.clipTo, std::strtold("0.5000000000000000001", nullptr));
    EXPECT_NE(diagramJob()->input.clipTo, 0.5L + 0x1p-64L);
    ASSERT_TRUE(waitFinished(plotFrames().front()));
    closeAndExpectExit(0);
}

TEST_F(ParameterDialogTest, InfoShowsTheRunningJobReadOnly)
{
    LogisticMapParams params;
    // Unlike the defaults 1 and 200, so a dialog filled from fresh parameters instead of the job
    // would fail.
    params.lambdaMin = 2.5L;
    params.resolutionX = 120;
    openDiagram(params);
    driver->press(DID_OK);
    HWND frame = plotFrames().front();
    ASSERT_TRUE(waitFinished(frame));
    // Posting returns before the window's thread has handled the command, so the dialog has to be
    // waited for.
    WinPostMsg(clientOf(frame), WM_COMMAND, MPFROMSHORT(101), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    ASSERT_TRUE(driver->waitDialog("Einstellungen der Parameter", 30000));
    EXPECT_EQ(driver->controlText(IDC_LM_LAMBDA_MIN), "2.5");
    EXPECT_EQ(driver->controlText(IDC_LM_RESOLUTION_X), "120");
    EXPECT_TRUE(driver->readOnly(IDC_LM_LAMBDA_MIN));
    driver->type(IDC_LM_LAMBDA_MIN, "3");
    EXPECT_EQ(driver->controlText(IDC_LM_LAMBDA_MIN), "2.5");
    driver->press(DID_OK);
    EXPECT_TRUE(driver->noDialog());
    EXPECT_EQ(diagramJob()->input.lambdaMin, 2.5L);
    closeAndExpectExit(0);
}

// The diagram's clipFrom refuses 1.5 on focus loss, while this one takes it without a beep. Only
// OK objects, because 1.5 is not below clipTo 1; with -3 it goes through.
TEST_F(ParameterDialogTest, LiapunovClipHasNoBoundsButMustIncrease)
{
    openLiapunov();
    EXPECT_EQ(driver->controlText(IDC_LY_CLIP_FROM), "-5");
    EXPECT_EQ(driver->controlText(IDC_LY_PERIOD), "2500");
    enter(IDC_LY_CLIP_FROM, "1.5", IDC_LY_CLIP_TO);
    EXPECT_EQ(driver->controlText(IDC_LY_CLIP_FROM), "1.5");
    EXPECT_EQ(BeepRecorder::instance().count(), 0u);
    driver->press(DID_OK);
    EXPECT_FALSE(driver->noDialog()) << "clipFrom 1.5 is not below clipTo 1";
    enter(IDC_LY_CLIP_FROM, "-3", IDC_LY_CLIP_TO);
    enter(IDC_LY_RESOLUTION_X, "60", IDC_LY_CLIP_TO);
    driver->press(DID_OK);
    EXPECT_TRUE(driver->noDialog());
    HWND frame = plotFrames().front();
    auto* job = static_cast<LiapunovJob*>(plotOf(frame)->job);
    EXPECT_EQ(job->input.clipFrom, -3.0L);
    ASSERT_TRUE(waitFinished(frame, 30000));
    closeAndExpectExit(0);
}

}  // namespace
