// The dialog verbs on the probe dialog: which control each input reaches
// and what it tells the dialog, what the expectations and print dialog
// read, and keys reaching the dialog's focus.
#include <gtest/gtest.h>

#include "platform/win/ControlTypes.h"
#include "tools/DialogProbeWindow.h"
#include "tools/ScenarioFixture.h"

namespace {

class ScenarioDialogTest : public ScenarioFixture {
protected:
    void SetUp() override
    {
        ScenarioFixture::SetUp();
        ASSERT_EQ(line("open DialogProbe"), VerbOutcome::Passed) << output();
        ASSERT_EQ(line("wait-dialog Probe"), VerbOutcome::Passed) << output();
    }

    void expectLines(const std::vector<std::string>& lines)
    {
        // A failed line ends this helper, so the lines after it are not run, but the test itself
        // goes on to its next check.
        for (const std::string& text : lines)
            ASSERT_EQ(line(text), VerbOutcome::Passed) << output();
    }
};

TEST_F(ScenarioDialogTest, TypeReplacesTheTextAndFocusMakesTheFieldLeaveIt)
{
    expectLines({"expect-text 201 abc", "type 201 \"x y\"", "expect-text 201 \"x y\"", "focus 203"});
    // Exactly one entry: typing leaves the focus in 201, and only the move to 203 takes it away.
    EXPECT_EQ(DialogProbeWindow::notifications(), std::vector<std::string>{"201 EN_KILLFOCUS"});
    EXPECT_EQ(runner->driver().focusId(), DialogProbeWindow::CHECK);
    expectLines({"type 201 \"\"", "expect-text 201 \"\""});
}

TEST_F(ScenarioDialogTest, PressTogglesCheckBoxesAndMovesRadioButtons)
{
    // The check box goes 0, 1, 0. Pressing one radio button must also clear the other, which is
    // checked in both directions.
    expectLines({"expect-check 203 0", "press 203", "expect-check 203 1", "press 203", "expect-check 203 0",
                 "press 205", "expect-check 205 1", "expect-check 204 0", "press 204", "expect-check 204 1",
                 "expect-check 205 0"});
}

TEST_F(ScenarioDialogTest, SliderMovesTheArmAndTellsTheDialog)
{
    expectLines({"slider 206 7", "print dialog"});
    // The focus starts in 201, so the slider verb first makes that field lose it. The arm then
    // reports only its final position, with none in between.
    std::vector<std::string> told{"201 EN_KILLFOCUS", "206 SLN_CHANGE 7"};
    EXPECT_EQ(DialogProbeWindow::notifications(), told);
    EXPECT_TRUE(holds(output(), "    206 \"\" slider 7"));
}

TEST_F(ScenarioDialogTest, ReadOnlyIsReadPerField)
{
    // Typing into the read-only field is not an error of the verb: the line passes and the text
    // stays as it was.
    expectLines({"expect-readonly 201 0", "expect-readonly 202 1", "type 202 new", "expect-text 202 fixed"});
}

TEST_F(ScenarioDialogTest, PrintDialogShowsEveryControlAndWhereTheFocusIs)
{
    // The output below begins with 4 because SetUp() ran two lines and the press was the third.
    // The press also moves the focus to 205, so the focus mark stands there.
    expectLines({"press 205", "print dialog"});
    EXPECT_TRUE(holds(output(), "4: print dialog\n"
                                "  dialog \"Probe\"\n"
                                "    201 \"abc\"\n"
                                "    202 \"fixed\" read-only\n"
                                "    203 \"Check\" check 0\n"
                                "    204 \"One\" check 0\n"
                                "    205 \"Two\" check 1 focus\n"
                                "    206 \"\" slider 0\n"
                                "    1 \"OK\"\n"
                                "    2 \"Cancel\"\n"));
}

struct EndCase {
    const char* name;
    const char* line;
    ULONG result;
};

class ScenarioDialogEndTest : public ScenarioDialogTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ScenarioDialogEndTest, EndsTheDialogWithItsResult)
{
    const EndCase& c = GetParam();
    // The second line checks that the dialog has gone. The results must then hold a single entry,
    // so a dialog that ended twice would fail.
    expectLines({c.line, "expect-no-dialog"});
    EXPECT_EQ(DialogProbeWindow::results(), std::vector<ULONG>{c.result});
}

// The ids 1 and 2 are the OK and Cancel buttons. The key cases start with the focus in an entry
// field: Enter acts as the default button, OK, and Esc as Cancel.
INSTANTIATE_TEST_SUITE_P(EndTable, ScenarioDialogEndTest,
                         ::testing::Values(EndCase{"PressOk", "press 1", DID_OK},
                                           EndCase{"PressCancel", "press 2", DID_CANCEL},
                                           EndCase{"EnterInAField", "key ENTER", DID_OK},
                                           EndCase{"EscInAField", "key ESC", DID_CANCEL}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScenarioDialogTest, KeysTypeIntoTheFocusedField)
{
    // The text goes from ab to abc, back to ab and a, and then to ad, so the keys work at the end
    // of the text that type has left.
    expectLines({"type 201 ab", "key c", "key BACKSPACE", "key BACKSPACE", "key d", "expect-text 201 ad"});
}

TEST_F(ScenarioDialogTest, TabMovesTheFocusToTheNextTabStop)
{
    expectLines({"key TAB"});
    // A read-only field is still a tab stop, so Tab halts at 202 instead of passing on to the
    // check box.
    EXPECT_EQ(runner->driver().focusId(), DialogProbeWindow::FIELD_READONLY);
    EXPECT_EQ(DialogProbeWindow::notifications(), std::vector<std::string>{"201 EN_KILLFOCUS"});
}

}  // namespace
