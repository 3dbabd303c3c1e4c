// Controls in a running dialog: buttons and their checks, entry fields
// with their limit and read-only state, the slider, and the dialog-item
// calls, driven through the input router like a user.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "DialogAppFixture.h"
#include "platform/win/DialogApi.h"
#include "platform/win/WinApi.h"

namespace {

class ControlTest : public DialogAppFixture {
protected:
    void SetUp() override
    {
        start();
        dialog = openDialog(FORM_DIALOG);
        ASSERT_NE(dialog, NULLHANDLE);
        // Drops what opening the dialog recorded, so each test sees just the notifications it
        // causes.
        DialogTestApp::clearLog();
    }

    // The recorded notifications of one control (focus changes of the
    // fields left out).
    static std::vector<std::string> notificationsOf(USHORT id)
    {
        std::vector<std::string> lines;
        // The space after the id keeps one id from matching a longer one that starts with the same
        // digits, such as 10 and 101.
        std::string prefix = "WM_CONTROL " + std::to_string(id) + " ";
        for (const std::string& line : DialogTestApp::log()) {
            // rfind with position 0 matches at the start of the line alone. The prefix is then cut
            // off, so "WM_CONTROL 10 BN_CLICKED" would be returned as "BN_CLICKED".
            if (line.rfind(prefix, 0) == 0 && line.find("FOCUS") == std::string::npos)
                lines.push_back(line.substr(prefix.size()));
        }
        return lines;
    }

    HWND dialog = NULLHANDLE;
};

struct ButtonCase {
    const char* name;
    // Each pair is a button id and a check state. The table lists just the buttons a row cares
    // about; the others are not looked at.
    std::vector<std::pair<USHORT, USHORT>> checksBefore;  // set with BM_SETCHECK
    std::vector<USHORT> presses;
    std::vector<std::pair<USHORT, int>> checksAfter;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in failure
// messages instead of its raw bytes.
void PrintTo(const ButtonCase& row, std::ostream* out)
{
    *out << row.name;
}

class ButtonTest : public ControlTest, public ::testing::WithParamInterface<ButtonCase> {};

// Every press notifies BN_CLICKED; only the automatic kinds change checks.
TEST_P(ButtonTest, PressChangesChecksAsTheKindSays)
{
    const ButtonCase& row = GetParam();
    // The starting checks are set by message and not by a press, so they add no BN_CLICKED to the
    // counts compared below.
    for (auto [id, check] : row.checksBefore)
        WinSendDlgItemMsg(dialog, id, BM_SETCHECK, MPFROMSHORT(check), nullptr);
    for (USHORT id : row.presses)
        ASSERT_TRUE(driver->press(id));
    for (auto [id, check] : row.checksAfter)
        EXPECT_EQ(driver->checkState(id), check) << "button " << id;
    // A button must have notified as often as its id occurs in presses. With RADIO_AUTO_1 pressed
    // twice, two BN_CLICKED are expected, and the loop makes that same comparison twice.
    for (USHORT id : row.presses)
        EXPECT_EQ(notificationsOf(id), std::vector<std::string>(
                                           std::count(row.presses.begin(), row.presses.end(), id), "BN_CLICKED"))
            << "button " << id;
}

// The row names become part of the test names, so they must be unique and hold just letters,
// digits and underscores. RADIO_AUTO_3 starts checked and must stay so when RADIO_AUTO_2 is
// pressed, which shows that clearing stops at the group's border.
INSTANTIATE_TEST_SUITE_P(
    Table, ButtonTest,
    ::testing::Values(
        ButtonCase{"ManualRadioDoesNotCheckItself", {}, {RADIO_MANUAL}, {{RADIO_MANUAL, 0}}},
        ButtonCase{"AutoRadioClearsItsGroupOnly",
                   {{RADIO_AUTO_1, 1}, {RADIO_AUTO_3, 1}},
                   {RADIO_AUTO_2},
                   {{RADIO_AUTO_1, 0}, {RADIO_AUTO_2, 1}, {RADIO_AUTO_3, 1}}},
        ButtonCase{"AutoRadioStaysCheckedWhenPressedAgain",
                   {},
                   {RADIO_AUTO_1, RADIO_AUTO_1},
                   {{RADIO_AUTO_1, 1}, {RADIO_AUTO_2, 0}}},
        ButtonCase{"AutoCheckBoxToggles", {}, {CHECK_AUTO}, {{CHECK_AUTO, 1}}},
        ButtonCase{"AutoCheckBoxTogglesBack", {}, {CHECK_AUTO, CHECK_AUTO}, {{CHECK_AUTO, 0}}},
        ButtonCase{"ManualCheckBoxKeepsItsCheck", {{CHECK_MANUAL, 1}}, {CHECK_MANUAL}, {{CHECK_MANUAL, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlTest, SetCheckAnswersThePreviousStateAndTouchesNoOtherButton)
{
    EXPECT_EQ(SHORT1FROMMR(WinSendDlgItemMsg(dialog, RADIO_AUTO_1, BM_SETCHECK, MPFROMSHORT(1), nullptr)), 0);
    EXPECT_EQ(SHORT1FROMMR(WinSendDlgItemMsg(dialog, RADIO_AUTO_2, BM_SETCHECK, MPFROMSHORT(1), nullptr)), 0);
    // The answer 1 proves that checking RADIO_AUTO_2 by message left RADIO_AUTO_1 checked, whereas
    // a press would have cleared it.
    EXPECT_EQ(SHORT1FROMMR(WinSendDlgItemMsg(dialog, RADIO_AUTO_1, BM_SETCHECK, MPFROMSHORT(0), nullptr)), 1);
    EXPECT_EQ(SHORT1FROMMR(WinSendDlgItemMsg(dialog, RADIO_AUTO_2, BM_QUERYCHECK, nullptr, nullptr)), 1);
    EXPECT_EQ(driver->checkState(RADIO_AUTO_1), 0);
    EXPECT_TRUE(notificationsOf(RADIO_AUTO_1).empty());
}

TEST_F(ControlTest, SpaceClicksTheFocusedCheckBox)
{
    // The key call names no control, so the focus has to be on the check box first.
    driver->focus(CHECK_AUTO);
    driver->key(" ");
    EXPECT_EQ(driver->checkState(CHECK_AUTO), 1);
    EXPECT_EQ(notificationsOf(CHECK_AUTO), std::vector<std::string>{"BN_CLICKED"});
}

TEST_F(ControlTest, ReadOnlyFieldRefusesTypingButNotItsProgram)
{
    EXPECT_TRUE(driver->readOnly(FIELD_READONLY));
    driver->type(FIELD_READONLY, "new");
    // Erasing is an edit of its own and must be refused like typing.
    driver->key("BACKSPACE");
    EXPECT_EQ(driver->controlText(FIELD_READONLY), "fixed");
    EXPECT_TRUE(notificationsOf(FIELD_READONLY).empty());
    EXPECT_TRUE(WinSetDlgItemText(dialog, FIELD_READONLY, "by program"));
    EXPECT_EQ(driver->controlText(FIELD_READONLY), "by program");
    // The whole log of the field is this one entry, from the text set by the program; the refused
    // keys added none.
    EXPECT_EQ(notificationsOf(FIELD_READONLY), std::vector<std::string>{"EN_CHANGE"});
}

TEST_F(ControlTest, SetReadOnlySwitchesTypingOffAndOn)
{
    // EM_SETREADONLY answers the state before the call: FALSE here, and TRUE when the field is
    // switched back below.
    EXPECT_EQ(LONGFROMMR(WinSendDlgItemMsg(dialog, FIELD_A, EM_SETREADONLY, MPFROMSHORT(TRUE), nullptr)), FALSE);
    EXPECT_TRUE(driver->readOnly(FIELD_A));
    EXPECT_EQ(LONGFROMMR(WinSendDlgItemMsg(dialog, FIELD_A, EM_QUERYREADONLY, nullptr, nullptr)), TRUE);
    driver->type(FIELD_A, "x");
    EXPECT_EQ(driver->controlText(FIELD_A), "alpha");
    EXPECT_EQ(LONGFROMMR(WinSendDlgItemMsg(dialog, FIELD_A, EM_SETREADONLY, MPFROMSHORT(FALSE), nullptr)), TRUE);
    // Typing replaces the field's text, so the result is "x" and not "alphax".
    driver->type(FIELD_A, "x");
    EXPECT_EQ(driver->controlText(FIELD_A), "x");
}

// EN_CHANGE comes with each typed character, each erasure and each text the
// program sets.
TEST_F(ControlTest, EveryTextChangeNotifies)
{
    driver->type(FIELD_B, "ab");
    driver->key("BACKSPACE");
    WinSetDlgItemText(dialog, FIELD_B, "set");
    driver->type(FIELD_B, "");
    EXPECT_EQ(driver->controlText(FIELD_B), "");
    // Two for the characters of "ab", one for the erasure, one for the text set by the program and
    // one for typing the empty text over "set" make five.
    EXPECT_EQ(notificationsOf(FIELD_B), std::vector<std::string>(5, "EN_CHANGE"));
}

struct LimitCase {
    const char* name;
    SHORT limit;  // 0: the default limit
    std::string typed;
    std::string shown;
};

void PrintTo(const LimitCase& row, std::ostream* out)
{
    *out << row.name;
}

class TextLimitTest : public ControlTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(TextLimitTest, TypedAndSetTextsStopAtTheLimit)
{
    const LimitCase& row = GetParam();
    // A row with limit 0 sends nothing, so FIELD_A is tested with the limit the dialog gave it.
    if (row.limit)
        WinSendDlgItemMsg(dialog, FIELD_A, EM_SETTEXTLIMIT, MPFROMSHORT(row.limit), nullptr);
    driver->type(FIELD_A, row.typed);
    EXPECT_EQ(driver->controlText(FIELD_A), row.shown);
    // FIELD_B always gets an explicit limit, FIELD_A_LIMIT standing in for 0, so that both ways of
    // entering text must cut alike: 40 sevens end as 32 in either field.
    WinSendDlgItemMsg(dialog, FIELD_B, EM_SETTEXTLIMIT, MPFROMSHORT(row.limit ? row.limit : FIELD_A_LIMIT), nullptr);
    WinSetDlgItemText(dialog, FIELD_B, row.typed.c_str());
    EXPECT_EQ(driver->controlText(FIELD_B), row.shown);
}

INSTANTIATE_TEST_SUITE_P(Table, TextLimitTest,
                         ::testing::Values(LimitCase{"BelowLimit", 3, "ab", "ab"},
                                           LimitCase{"AtLimit", 3, "abc", "abc"},
                                           LimitCase{"BeyondLimit", 3, "abcdef", "abc"},
                                           LimitCase{"DefaultLimit", 0, std::string(40, '7'), std::string(32, '7')}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SliderCase {
    const char* name;
    // The position asked for may lie outside the scale; arm is where the slider must then stand.
    SHORT dragTo;
    SHORT arm;
};

void PrintTo(const SliderCase& row, std::ostream* out)
{
    *out << row.name;
}

class SliderTest : public ControlTest, public ::testing::WithParamInterface<SliderCase> {};

// A drag reports the tracking and then the change, with the arm position
// held to the scale.
TEST_P(SliderTest, DragNotifiesTrackThenChange)
{
    const SliderCase& row = GetParam();
    ASSERT_TRUE(driver->slider(SLIDER, row.dragTo));
    std::string at = std::to_string(row.arm);
    // The whole list is compared, so a second tracking message or a change reported first would
    // fail the test.
    EXPECT_EQ(notificationsOf(SLIDER), (std::vector<std::string>{"SLN_SLIDERTRACK " + at, "SLN_CHANGE " + at}));
    EXPECT_EQ(driver->sliderPosition(SLIDER), row.arm);
    // SMA_INCREMENTVALUE asks for the position in scale steps, the unit dragTo and arm use.
    MRESULT queried = WinSendDlgItemMsg(dialog, SLIDER, SLM_QUERYSLIDERINFO,
                                        MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_INCREMENTVALUE), nullptr);
    EXPECT_EQ(static_cast<SHORT>(LONGFROMMR(queried)), row.arm);
    // Dragging the arm also moves the focus to the slider.
    EXPECT_EQ(driver->focusId(), SLIDER);
}

// The last two rows go past the ends: 99 is held to SLIDER_POSITIONS - 1 and -5 to 0.
INSTANTIATE_TEST_SUITE_P(Table, SliderTest,
                         ::testing::Values(SliderCase{"Inside", 37, 37}, SliderCase{"First", 0, 0},
                                           SliderCase{"BeyondLast", 99, SLIDER_POSITIONS - 1},
                                           SliderCase{"BelowFirst", -5, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlTest, ProgramMovesTheSliderSilently)
{
    MPARAM arm = MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_INCREMENTVALUE);
    EXPECT_EQ(LONGFROMMR(WinSendDlgItemMsg(dialog, SLIDER, SLM_SETSLIDERINFO, arm, MPFROMLONG(12))), TRUE);
    EXPECT_EQ(driver->sliderPosition(SLIDER), 12);
    EXPECT_TRUE(notificationsOf(SLIDER).empty());
    MPARAM range = MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_RANGEVALUE);
    // Setting the arm by SMA_RANGEVALUE is refused with FALSE, and the arm must still stand at 12
    // afterwards.
    EXPECT_EQ(LONGFROMMR(WinSendDlgItemMsg(dialog, SLIDER, SLM_SETSLIDERINFO, range, MPFROMLONG(3))), FALSE);
    EXPECT_EQ(driver->sliderPosition(SLIDER), 12);
}

TEST_F(ControlTest, QueryItemTextCutsToTheBuffer)
{
    char buffer[4] = "xyz";
    EXPECT_EQ(WinQueryDlgItemTextLength(dialog, FIELD_A), 5);
    // The size counts the terminating zero, so a buffer of 4 takes three characters of "alpha".
    // The length query above still answers the full 5.
    EXPECT_EQ(WinQueryDlgItemText(dialog, FIELD_A, sizeof buffer, buffer), 3);
    EXPECT_STREQ(buffer, "alp");
    // No control of the dialog has this id. The query answers 0 and also empties the buffer, which
    // still held "alp".
    EXPECT_EQ(WinQueryDlgItemText(dialog, 4711, sizeof buffer, buffer), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(WinQueryDlgItemTextLength(dialog, 4711), 0);
    EXPECT_FALSE(WinSetDlgItemText(dialog, 4711, "x"));
}

// Input reaches no control while the dialog is disabled (as under a
// message box it owns) or another window is system-modal.
TEST_F(ControlTest, DisabledDialogAndSystemModalWindowRefuseInput)
{
    WinEnableWindow(dialog, FALSE);
    EXPECT_FALSE(driver->press(CHECK_AUTO));
    EXPECT_FALSE(driver->type(FIELD_A, "x"));
    WinEnableWindow(dialog, TRUE);
    WinSetSysModalWindow(HWND_DESKTOP, DialogTestApp::bystander());
    EXPECT_FALSE(driver->slider(SLIDER, 3));
    EXPECT_FALSE(driver->focus(FIELD_B));
    // NULLHANDLE ends the system-modal state, without which the press below would be refused too.
    WinSetSysModalWindow(HWND_DESKTOP, NULLHANDLE);
    EXPECT_TRUE(driver->press(CHECK_AUTO));
    // One press from unchecked gives 1. Had the refused press gone through, this second one would
    // have toggled the check back to 0.
    EXPECT_EQ(driver->checkState(CHECK_AUTO), 1);
    EXPECT_EQ(driver->controlText(FIELD_A), "alpha");
}

}  // namespace
