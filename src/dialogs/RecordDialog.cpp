/*
 * Runs a modal dialog whose edits go straight into the bound record members. The window carries a
 * pointer to the caller's RecordDialogState, and proc fetches it again for each control message or
 * OK command. Leaving a field parses its text into the member, pressing a button changes its
 * member, and both then redraw from the record, so the record and not the controls holds the
 * truth. OK therefore has nothing to copy: it only asks the state's test whether the dialog may
 * close.
 */
#include "dialogs/RecordDialog.h"

#include <string>
#include <vector>

#include "dialogs/FieldText.h"
#include "dialogs/NumberText.h"
#include "dialogs/RefusalNote.h"
#include "dialogs/SystemMenuStrip.h"
#include "platform/dos/DosApi.h"
#include "platform/win/DialogApi.h"
#include "platform/win/WinApi.h"

namespace {

RecordDialogState& stateOf(HWND hwnd)
{
    return *static_cast<RecordDialogState*>(WinQueryWindowPtr(hwnd, QWL_USER));
}

} // namespace

LONG RecordDialog::run(ULONG dialogId, HWND owner, RecordDialogState& state, const char* caption)
{
    // WM_INITDLG arrives during this call with &state, so the fields are already filled when the
    // read-only settings follow. The window keeps only the pointer, so the state must live until
    // the window is destroyed below.
    HWND dialog = WinLoadDlg(HWND_DESKTOP, owner, proc, NULLHANDLE, dialogId, &state);
    if (!dialog)
        return -1;
    if (state.mode == DialogMode::ReadOnly) {
        for (const BoundField& field : state.fields)
            WinSendDlgItemMsg(dialog, field.controlId, EM_SETREADONLY, MPFROMSHORT(TRUE), nullptr);
        if (caption)
            WinSetWindowText(dialog, caption);
    }
    LONG result = static_cast<LONG>(WinProcessDlg(dialog));
    WinDestroyWindow(dialog);
    return result;
}

MRESULT RecordDialog::proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_INITDLG:
        // Must come before initialise: filling the controls can send WM_CONTROL back here, and
        // that branch reads the state through this pointer.
        WinSetWindowPtr(hwnd, QWL_USER, PVOIDFROMMP(mp2));
        initialise(hwnd, stateOf(hwnd));
        return nullptr;
    case WM_CONTROL: {
        RecordDialogState& state = stateOf(hwnd);
        const USHORT id = SHORT1FROMMP(mp1);
        for (const BoundField& field : state.fields) {
            if (field.controlId == id) {
                // Other notifications, such as those for each change of the text, are dropped, so
                // half-typed numbers are not judged.
                if (SHORT2FROMMP(mp1) == EN_KILLFOCUS)
                    fieldLeft(hwnd, state, field);
                return nullptr;
            }
        }
        for (const BoundButton& button : state.buttons) {
            if (button.controlId == id) {
                buttonPressed(hwnd, state, button);
                return nullptr;
            }
        }
        return nullptr;
    }
    case WM_COMMAND:
        switch (SHORT1FROMMP(mp1)) {
        case DID_OK: {
            RecordDialogState& state = stateOf(hwnd);
            // A dialog without a test closes at once; a refused one stays open for further
            // editing.
            if (!state.okTest || state.okTest()) {
                WinDismissDlg(hwnd, DID_OK);
                return nullptr;
            }
            if (state.okRefusal)
                RefusalNote::show(state.okRefusal());
            DosBeep(60, 100);
            return nullptr;
        }
        case DID_CANCEL:
            WinDismissDlg(hwnd, DID_CANCEL);
            return nullptr;
        // Swallowed, because the default dialog procedure would dismiss the dialog on a command.
        default:
            return nullptr;
        }
    default:
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}

void RecordDialog::initialise(HWND hwnd, RecordDialogState& state)
{
    stripSystemMenu(hwnd);
    for (const BoundField& field : state.fields) {
        // The limit is set before the text, or a long exact text could be cut to the control's
        // default length.
        if (field.text)
            WinSendDlgItemMsg(hwnd, field.controlId, EM_SETTEXTLIMIT, MPFROMSHORT(kExactTextLimit), nullptr);
        showField(hwnd, state, field);
    }
    showButtons(hwnd, state);
}

// A field with an exact text that still shows what was shown keeps that
// text: its display may be rounded to 15 decimals.
void RecordDialog::fieldLeft(HWND hwnd, RecordDialogState& state, const BoundField& field)
{
    std::vector<char> buffer(static_cast<std::size_t>(field.text ? kExactTextLimit : 254) + 1, '\0');
    WinQueryDlgItemText(hwnd, field.controlId, static_cast<LONG>(buffer.size()), buffer.data());
    const std::string text(buffer.data());
    if (field.text && text == state.shown[field.controlId])
        return;
    long double number = 0.0L;
    std::string exact;
    // Both readers deliver into locals, so the record is untouched until the text is accepted.
    const bool accepted = field.text
        ? readExactFieldText(text, field.bounds, number, exact)
        : readFieldText(text, field.kind, field.bounds, FieldReading::OwnProcedure, number);
    if (!accepted) {
        // The note is worded as a closed range, so a field bounded by 0 and 4 reads "from 0 to 4"
        // whatever kinds its bounds carry.
        FieldBounds closed = field.bounds;
        closed.lowerKind = closed.upperKind = Bound::Inclusive;
        RefusalNote::fieldRefused(hwnd, field.controlId, field.kind, closed);
        DosBeep(60, 100);
    } else if (field.real) {
        *field.real = number;
        if (field.text)
            *field.text = exact;
    } else
        *field.integer = static_cast<std::int32_t>(number);
    // Runs after either outcome: a refused text gives way to the unchanged member, an accepted one
    // to its standard form.
    showField(hwnd, state, field);
}

// In the read-only view the buttons change nothing.
void RecordDialog::buttonPressed(HWND hwnd, RecordDialogState& state, const BoundButton& button)
{
    if (state.mode == DialogMode::ReadOnly)
        return;
    std::int32_t& member = *button.member;
    // The two toggles differ only when the member is neither 0 nor 1: from 5, OnFromZero gives 0
    // and OffFromOne gives 1.
    switch (button.role) {
    case ButtonRole::OnFromZero:
        member = member == 0 ? 1 : 0;
        break;
    case ButtonRole::OffFromOne:
        member = member == 1 ? 0 : 1;
        break;
    case ButtonRole::Choice:
        member = button.value;
        break;
    }
    // Refreshes all the buttons, since choices can share a member: setting it to 2 must also clear
    // the mark of the choice whose value is 1.
    showButtons(hwnd, state);
}

void RecordDialog::showField(HWND hwnd, RecordDialogState& state, const BoundField& field)
{
    std::string text;
    if (field.text)
        text = exactFieldDisplay(*field.text, *field.real);
    else
        text = field.real ? formatExtended15(*field.real) : formatInteger(*field.integer);
    WinSetDlgItemText(hwnd, field.controlId, text.c_str());
    // Remembered for fieldLeft, which compares the control's text with it to tell an untouched
    // field from an edited one.
    if (field.text)
        state.shown[field.controlId] = text;
}

// A toggle is marked when its member is 1, a choice when its member holds
// its value.
void RecordDialog::showButtons(HWND hwnd, const RecordDialogState& state)
{
    for (const BoundButton& button : state.buttons) {
        const std::int32_t wanted = button.role == ButtonRole::Choice ? button.value : 1;
        const USHORT mark = *button.member == wanted ? 1 : 0;
        WinSendDlgItemMsg(hwnd, button.controlId, BM_SETCHECK, MPFROMSHORT(mark), nullptr);
    }
}
