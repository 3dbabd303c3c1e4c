// The order of the notifications a dialog receives when the focus moves:
// between entry fields, to a button that is pressed, by Tab, Enter and Esc,
// recorded by the dialog procedure and compared with expected tables.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "DialogAppFixture.h"
#include "platform/input/InputRouter.h"
#include "platform/win/DialogApi.h"
#include "platform/win/WinApi.h"

namespace {

struct FocusCase {
    const char* name;
    std::function<bool(HeadlessDriver&)> act;
    bool accepted;
    std::vector<std::string> expected;
    LONG result;  // -1: the dialog stays open
};

void PrintTo(const FocusCase& row, std::ostream* out)
{
    *out << row.name;
}

class FocusOrderTest : public DialogAppFixture, public ::testing::WithParamInterface<FocusCase> {};

// The form opens with the focus in field A; each row acts once and lists
// what the dialog procedure hears.
TEST_P(FocusOrderTest, NotificationsArriveInOrder)
{
    const FocusCase& row = GetParam();
    start();
    ASSERT_NE(openDialog(FORM_DIALOG), NULLHANDLE);
    ASSERT_EQ(driver->focusId(), FIELD_A);
    DialogTestApp::clearLog();
    EXPECT_EQ(row.act(*driver), row.accepted);
    expectLog(row.expected);
    EXPECT_EQ(DialogTestApp::result(DialogSide::Main), row.result);
    EXPECT_EQ(driver->noDialog(), row.result != -1);
}

const std::string killA = "WM_CONTROL 101 EN_KILLFOCUS";

INSTANTIATE_TEST_SUITE_P(
    Table, FocusOrderTest,
    ::testing::Values(
        FocusCase{"FocusToOtherField", [](HeadlessDriver& d) { return d.focus(FIELD_B); }, true,
                  {killA, "WM_CONTROL 102 EN_SETFOCUS"}, -1},
        FocusCase{"TypeIntoOtherField", [](HeadlessDriver& d) { return d.type(FIELD_B, "xy"); }, true,
                  {killA, "WM_CONTROL 102 EN_SETFOCUS", "WM_CONTROL 102 EN_CHANGE", "WM_CONTROL 102 EN_CHANGE"}, -1},
        FocusCase{"TabToNextField", [](HeadlessDriver& d) { return d.key("TAB"); }, true,
                  {killA, "WM_CONTROL 102 EN_SETFOCUS"}, -1},
        FocusCase{"PressCheckBox", [](HeadlessDriver& d) { return d.press(CHECK_AUTO); }, true,
                  {killA, "WM_CONTROL 105 BN_CLICKED"}, -1},
        FocusCase{"MoveSlider", [](HeadlessDriver& d) { return d.slider(SLIDER, 7); }, true,
                  {killA, "WM_CONTROL 111 SLN_SLIDERTRACK 7", "WM_CONTROL 111 SLN_CHANGE 7"}, -1},
        FocusCase{"PressHelp", [](HeadlessDriver& d) { return d.press(BUTTON_HELP); }, true,
                  {killA, "WM_HELP 998"}, -1},
        FocusCase{"PressOk", [](HeadlessDriver& d) { return d.press(DID_OK); }, true,
                  {killA, "WM_COMMAND 1 push"}, DID_OK},
        FocusCase{"EnterClicksDefaultButtonAfterFocusLoss", [](HeadlessDriver& d) { return d.key("ENTER"); }, true,
                  {killA, "WM_COMMAND 1 push"}, DID_OK},
        FocusCase{"EnterClicksFocusedPushButton",
                  [](HeadlessDriver& d) { return d.focus(DID_CANCEL) && d.key("ENTER"); }, true,
                  {killA, "WM_COMMAND 2 push"}, DID_CANCEL},
        FocusCase{"EscCancelsThenFocusLeavesField", [](HeadlessDriver& d) { return d.key("ESC"); }, true,
                  {"WM_COMMAND 2 other", killA}, DID_CANCEL},
        FocusCase{"StaticTakesNoFocus", [](HeadlessDriver& d) { return d.focus(LABEL); }, false, {}, -1},
        FocusCase{"DisabledFieldTakesNoFocus", [](HeadlessDriver& d) { return d.focus(FIELD_DISABLED); }, false, {},
                  -1}),
    [](const auto& info) { return std::string(info.param.name); });

class TabOrderTest : public DialogAppFixture {};

// Tab visits the enabled, shown WS_TABSTOP controls in template order and
// wraps; Shift+Tab goes back.
TEST_F(TabOrderTest, TabVisitsTabStopsInTemplateOrder)
{
    start();
    ASSERT_NE(openDialog(FORM_DIALOG), NULLHANDLE);
    std::vector<USHORT> visited;
    for (int i = 0; i < 14; ++i) {
        driver->key("TAB");
        visited.push_back(driver->focusId());
    }
    std::vector<USHORT> expected{FIELD_B,      FIELD_READONLY, CHECK_AUTO, CHECK_MANUAL, RADIO_AUTO_1,
                                 RADIO_AUTO_3, RADIO_MANUAL,   SLIDER,     DID_OK,       DID_CANCEL,
                                 BUTTON_HELP,  FIELD_A,        FIELD_B,    FIELD_READONLY};
    EXPECT_EQ(visited, expected);
    driver->focus(FIELD_A);
    InputRouter::key(VK_BACKTAB, 0);
    driver->waitIdle();
    EXPECT_EQ(driver->focusId(), BUTTON_HELP);
}

// Reaching a field by Tab selects its text, so typing replaces it; a field
// the pointer put the focus in keeps its text and typing appends.
TEST_F(TabOrderTest, TabSelectsTheFieldTextThePointerDoesNot)
{
    start();
    ASSERT_NE(openDialog(FORM_DIALOG), NULLHANDLE);
    driver->key("TAB");
    driver->key("z");
    EXPECT_EQ(driver->controlText(FIELD_B), "z");
    driver->focus(FIELD_A);
    driver->key("z");
    EXPECT_EQ(driver->controlText(FIELD_A), "alphaz");
}

class LabelClickTest : public DialogAppFixture {};

// A click on the label right before an entry field puts the focus into
// the field with its whole text selected, so typing replaces it; other
// labels take the click without moving the focus. Each row starts with
// the pointer's focus (no selection) in one field.
TEST_F(LabelClickTest, LabelOfAFieldFocusesItWithItsTextSelected)
{
    struct Row {
        const char* name;
        USHORT start;
        USHORT label;
        USHORT focus;
        std::vector<std::string> heard;
        std::string textAfterTyping;
    };
    const Row rows[] = {
        {"label of another field", SIZE_FIELD, NAME_LABEL, NAME_FIELD,
         {"WM_CONTROL 124 EN_KILLFOCUS", "WM_CONTROL 121 EN_SETFOCUS"}, "7"},
        {"label after a heading", NAME_FIELD, SIZE_LABEL, SIZE_FIELD,
         {"WM_CONTROL 121 EN_KILLFOCUS", "WM_CONTROL 124 EN_SETFOCUS"}, "7"},
        {"label of the focused field", NAME_FIELD, NAME_LABEL, NAME_FIELD, {}, "7"},
        {"heading before a label", NAME_FIELD, HEADING, NAME_FIELD, {}, "Vorlix7"},
        {"label of a disabled field", NAME_FIELD, OFF_LABEL, NAME_FIELD, {}, "Vorlix7"},
    };
    start();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(openDialog(LABEL_DIALOG), NULLHANDLE);
        driver->focus(row.start == NAME_FIELD ? SIZE_FIELD : NAME_FIELD);
        driver->focus(row.start);
        DialogTestApp::clearLog();
        EXPECT_TRUE(driver->click(driver->dialogControl(row.label), 2, 2));
        EXPECT_EQ(driver->focusId(), row.focus);
        expectLog(row.heard);
        driver->key("7");
        EXPECT_EQ(driver->controlText(row.focus), row.textAfterTyping);
        driver->key("ESC");
        ASSERT_TRUE(driver->noDialog());
    }
}

class InitialFocusTest : public DialogAppFixture {};

TEST_F(InitialFocusTest, ProcedureThatSetsTheFocusKeepsIt)
{
    start(Closing::Normal, CHECK_MANUAL);
    ASSERT_NE(openDialog(FORM_DIALOG), NULLHANDLE);
    EXPECT_EQ(driver->focusId(), CHECK_MANUAL);
    expectLog({"WM_INITDLG"});
}

TEST_F(InitialFocusTest, SystemFocusesTheFirstTabStop)
{
    start();
    ASSERT_NE(openDialog(FORM_DIALOG), NULLHANDLE);
    EXPECT_EQ(driver->focusId(), FIELD_A);
    expectLog({"WM_INITDLG", "WM_CONTROL 101 EN_SETFOCUS"});
}

// Without a control that takes the focus the dialog has it, so Esc still
// reaches the dialog.
TEST_F(InitialFocusTest, DialogWithoutTabStopTakesTheFocusAndEsc)
{
    start();
    HWND dialog = openDialog(BARE_DIALOG);
    ASSERT_NE(dialog, NULLHANDLE);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), dialog);
    EXPECT_TRUE(driver->key("ESC"));
    EXPECT_EQ(DialogTestApp::result(DialogSide::Main), static_cast<LONG>(DID_CANCEL));
}

// When the dialog ends the focus goes to its owner, as nothing had it
// before the dialog opened.
TEST_F(InitialFocusTest, FocusGoesBackToTheOwnerWhenTheDialogEnds)
{
    start();
    ASSERT_NE(openDialog(FORM_DIALOG), NULLHANDLE);
    driver->key("ESC");
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), DialogTestApp::client(DialogSide::Main));
}

// A dialog of the second thread opened while the main client had the focus
// (as a window opened from another one asks its parameters) gives the focus
// to its own owner when it ends, not back to the other frame.
TEST_F(InitialFocusTest, FocusGoesToTheOwnerNotToAnotherFramesWindow)
{
    start();
    ASSERT_TRUE(driver->click(DialogTestApp::client(DialogSide::Main), 5, 5));
    ASSERT_EQ(WinQueryFocus(HWND_DESKTOP), DialogTestApp::client(DialogSide::Main));
    ASSERT_NE(openDialog(FORM_DIALOG, DialogSide::Second), NULLHANDLE);
    driver->key("ESC");
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), DialogTestApp::client(DialogSide::Second));
}

}  // namespace
