// The calculation parameter dialogs with a procedure of their own: each
// accepted value goes into the record when its field loses the focus
// (reals shown with 15 decimals, integers as integers, bounds inclusive; a
// real that keeps its exact text shows it where 15 decimals fall short), a
// refused text beeps, says in the status line what the field accepts and
// shows the record's value again, the buttons change their members at once,
// and OK closes only when the record's test holds (else it beeps and says
// which part failed).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "dialogs/FieldTable.h"
#include "dialogs/ParameterDialog.h"

// A button bound to its record member.
struct BoundButton {
    LONG controlId;
    ButtonRole role;
    std::int32_t* member;
    std::int32_t value;
};

// One open dialog's own state: two dialogs of the same kind open at once
// share nothing.
struct RecordDialogState {
    std::vector<BoundField> fields;
    std::vector<BoundButton> buttons;
    std::function<bool()> okTest;
    std::function<const char*()> okRefusal;
    DialogMode mode = DialogMode::Edit;
    // What each field with an exact text shows, by control: a text left
    // as shown keeps the exact text behind it.
    std::map<LONG, std::string> shown;
};

class RecordDialog {
public:
    // Loads dialog `dialogId` owned by `owner` over the state, runs it
    // modally and destroys it. In read-only mode every entry field is read
    // only and `caption` becomes the title. 1 for OK, 2 for Cancel, -1 when
    // the dialog could not be loaded.
    static LONG run(ULONG dialogId, HWND owner, RecordDialogState& state, const char* caption);

    static MRESULT proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

private:
    static void initialise(HWND hwnd, RecordDialogState& state);
    // Validates the field's text into its member and shows the member again.
    static void fieldLeft(HWND hwnd, RecordDialogState& state, const BoundField& field);
    static void buttonPressed(HWND hwnd, RecordDialogState& state, const BoundButton& button);
    static void showField(HWND hwnd, RecordDialogState& state, const BoundField& field);
    static void showButtons(HWND hwnd, const RecordDialogState& state);
};

// Runs the dialog of `table` over `record`.
template <typename Record>
LONG runRecordDialog(const FieldTable<Record>& table, Record& record, DialogMode mode, const char* caption = nullptr)
{
    RecordDialogState state;
    state.mode = mode;
    for (const FieldOf<Record>& field : table.fields) {
        state.fields.push_back(BoundField{
            field.controlId, field.kind(), field.bounds, field.real ? &(record.*field.real) : nullptr,
            field.integer ? &(record.*field.integer) : nullptr, field.text ? &(record.*field.text) : nullptr});
    }
    for (const ButtonOf<Record>& button : table.buttons)
        state.buttons.push_back(BoundButton{button.controlId, button.role, &(record.*button.member), button.value});
    if (table.okTest)
        state.okTest = [&record, test = table.okTest] { return test(record); };
    if (table.okRefusal)
        state.okRefusal = [&record, refusal = table.okRefusal] { return refusal(record); };
    return RecordDialog::run(table.dialogId, record.*table.owner, state, caption);
}
