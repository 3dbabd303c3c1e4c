/*
 * Runs a modal dialog for the delay mode and the milliseconds, handing each accepted change to the
 * caller's setter at once instead of waiting for OK. One State, local to editDelay, serves the
 * whole dialog: WM_INITDLG stores its address in the window, and the later handlers fetch it from
 * there. A handler changes State first and then refreshes the controls from it. Cancel only closes
 * the dialog with another result; nothing here takes back a delay already passed on.
 */
#include "calc/construction/DelayDialog.h"

#include <algorithm>
#include <string>

#include "dialogs/NumberText.h"
#include "dialogs/SystemMenuStrip.h"
#include "platform/dos/DosApi.h"
#include "platform/win/ControlTypes.h"
#include "platform/win/DialogApi.h"
#include "platform/win/WinApi.h"
#include "resources/dlg.h"

namespace {

// The arm is placed from 0 to 249, 10 ms apart, so it shows at most 2490 ms, while the entry field
// takes up to 9999.
constexpr std::int32_t LAST_ARM_POSITION = 249;
constexpr std::int32_t MS_PER_POSITION = 10;
constexpr std::int32_t LARGEST_DELAY_MS = 9999;

// Needs the pointer stored at WM_INITDLG. The State outlives the window because editDelay destroys
// the dialog before it returns.
DelayDialog::State& stateOf(HWND hwnd)
{
    return *static_cast<DelayDialog::State*>(WinQueryWindowPtr(hwnd, QWL_USER));
}

// Shared by the query and the set, so both count the arm's position in increments and not in pels.
MPARAM armInIncrements()
{
    return MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_INCREMENTVALUE);
}

void passOn(const DelayDialog::State& state)
{
    (*state.setDelay)(state.delayMode, state.delayMs);
}

} // namespace

LONG editDelay(const DelaySetter& setDelay, std::int32_t delayMode, std::int32_t delayMs, HWND owner)
{
    DelayDialog::State state;
    state.setDelay = &setDelay;
    state.delayMode = delayMode;
    state.delayMs = delayMs;
    state.owner = owner;
    // WM_INITDLG arrives during this call with &state as its mp2, so every field must be filled
    // before it.
    HWND dialog = WinLoadDlg(HWND_DESKTOP, owner, DelayDialog::proc, NULLHANDLE, IDD_DELAY, &state);
    if (!dialog)
        return -1;
    // Returns the id given to WinDismissDlg, DID_OK or DID_CANCEL; -1 above means that no dialog
    // was loaded.
    const LONG result = static_cast<LONG>(WinProcessDlg(dialog));
    // WinDismissDlg only hides the window and ends the modal loop; destroying it is left to the
    // caller.
    WinDestroyWindow(dialog);
    return result;
}

MRESULT DelayDialog::proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_INITDLG:
        WinSetWindowPtr(hwnd, QWL_USER, PVOIDFROMMP(mp2));
        initialise(hwnd, stateOf(hwnd));
        return nullptr;
    case WM_CONTROL:
        control(hwnd, stateOf(hwnd), SHORT1FROMMP(mp1), SHORT2FROMMP(mp1), mp2);
        return nullptr;
    case WM_CHAR:
        return key(hwnd, stateOf(hwnd), msg, mp1, mp2);
    case WM_COMMAND:
        switch (SHORT1FROMMP(mp1)) {
        case DID_OK:
            WinDismissDlg(hwnd, DID_OK);
            return nullptr;
        case DID_CANCEL:
            WinDismissDlg(hwnd, DID_CANCEL);
            return nullptr;
        // Swallowed here, since WinDefDlgProc would dismiss the dialog on any command.
        default:
            return nullptr;
        }
    default:
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}

void DelayDialog::initialise(HWND hwnd, State& state)
{
    stripSystemMenu(hwnd);
    showMilliseconds(hwnd, state);
    showMode(hwnd, state);
    placeArm(hwnd, state);
}

void DelayDialog::control(HWND hwnd, State& state, USHORT id, USHORT code, MPARAM mp2)
{
    switch (id) {
    case IDC_DL_TIME:
        chooseMode(hwnd, state, DELAY_TIME);
        break;
    case IDC_DL_KEY:
        chooseMode(hwnd, state, DELAY_KEY_PRESS);
        break;
    case IDC_DL_SLIDER:
        sliderMoved(hwnd, state, code, mp2);
        break;
    case IDC_DL_MILLISECONDS:
        // The text is judged only when the focus leaves the field, so a half-typed number is not
        // refused.
        if (code == EN_KILLFOCUS)
            millisecondsLeft(hwnd, state);
        break;
    default:
        break;
    }
}

void DelayDialog::chooseMode(HWND hwnd, State& state, std::int32_t mode)
{
    state.delayMode = mode;
    showMode(hwnd, state);
    passOn(state);
}

// The arm's position while it is dragged comes with the notification, the
// final one is asked of the slider.
void DelayDialog::sliderMoved(HWND hwnd, State& state, USHORT code, MPARAM mp2)
{
    LONG position;
    if (code == SLN_CHANGE)
        position = LONGFROMMR(WinSendDlgItemMsg(hwnd, IDC_DL_SLIDER, SLM_QUERYSLIDERINFO, armInIncrements(), nullptr));
    else if (code == SLN_SLIDERTRACK)
        position = LONGFROMMP(mp2);
    else
        return;
    // Position 25 becomes 250 ms; the slider yields multiples of 10 only.
    state.delayMs = static_cast<std::int32_t>(position) * MS_PER_POSITION;
    showMilliseconds(hwnd, state);
    passOn(state);
}

void DelayDialog::millisecondsLeft(HWND hwnd, State& state)
{
    WinQueryDlgItemText(hwnd, IDC_DL_MILLISECONDS, sizeof state.text, state.text);
    const bool accepted = isIntegerText(state.text) == 1;
    // The 0 merely fills in for text that is no integer; the test below refuses it through
    // accepted.
    const std::int32_t ms = accepted ? textToInteger(state.text) : 0;
    if (accepted && ms >= 0 && ms <= LARGEST_DELAY_MS) {
        state.delayMs = ms;
        placeArm(hwnd, state);
        passOn(state);
    } else {
        DosBeep(60, 100);
    }
    // Runs on both paths: after a refusal it replaces the text with the delay still in force.
    showMilliseconds(hwnd, state);
}

// Key releases and the keys the dialog itself moves by (Tab, Enter, Esc)
// are left to the default procedure; any other key beeps and goes on to
// the construction window, where a cycle may be waiting for it.
MRESULT DelayDialog::key(HWND hwnd, State& state, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (SHORT1FROMMP(mp1) & KC_KEYUP)
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    // The default procedure must see the key first, as its result tells whether the dialog used
    // it.
    MRESULT used = WinDefDlgProc(hwnd, msg, mp1, mp2);
    if (LONGFROMMR(used) != FALSE)
        return used;
    DosBeep(60, 100);
    WinPostMsg(state.owner, msg, mp1, mp2);
    return MRFROMLONG(TRUE);
}

void DelayDialog::showMode(HWND hwnd, const State& state)
{
    // Both buttons are set from the mode each time, so choosing one clears the other.
    const USHORT byTime = state.delayMode == DELAY_TIME ? 1 : 0;
    const USHORT byKey = state.delayMode == DELAY_KEY_PRESS ? 1 : 0;
    WinSendDlgItemMsg(hwnd, IDC_DL_TIME, BM_SETCHECK, MPFROMSHORT(byTime), nullptr);
    WinSendDlgItemMsg(hwnd, IDC_DL_KEY, BM_SETCHECK, MPFROMSHORT(byKey), nullptr);
}

void DelayDialog::showMilliseconds(HWND hwnd, const State& state)
{
    const std::string text = formatInteger(state.delayMs);
    WinSetDlgItemText(hwnd, IDC_DL_MILLISECONDS, text.c_str());
}

void DelayDialog::placeArm(HWND hwnd, const State& state)
{
    // The division drops the units and the minimum holds long delays at the end: 1234 ms gives
    // position 123, 9999 ms gives 249 instead of 999.
    const std::int32_t position = std::min(state.delayMs / MS_PER_POSITION, LAST_ARM_POSITION);
    WinSendDlgItemMsg(hwnd, IDC_DL_SLIDER, SLM_SETSLIDERINFO, armInIncrements(), MPFROMLONG(position));
}
