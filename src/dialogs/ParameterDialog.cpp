/*
 * Turns each row into a field object, puts the fields with Cancel and OK into a null-terminated
 * item list, and runs that list as a dialog. The fields and both commands are locals of
 * runBoundFields, and the dialog is destroyed before they go. Record members change only in
 * writeBack, after DID_OK in edit mode; any other result leaves them as they were.
 */
#include "dialogs/ParameterDialog.h"

#include <memory>

#include "dialogs/CommandItem.h"
#include "dialogs/IntegerField.h"
#include "dialogs/ItemDialog.h"
#include "dialogs/OkCommand.h"
#include "dialogs/RealField.h"
#include "platform/win/DialogApi.h"
#include "platform/win/WinApi.h"

namespace {

// Builds a field, shows the record's value, then sets the bounds (so a
// value outside them is still shown).
std::unique_ptr<RealField> makeField(const BoundField& row, DialogMode mode)
{
    std::unique_ptr<RealField> field;
    if (row.kind == FieldKind::Integer)
        field = std::make_unique<IntegerField>(row.controlId);
    else
        field = std::make_unique<RealField>(row.controlId);
    field->setValue(row.real ? *row.real : static_cast<long double>(*row.integer));
    // Without bounds the field keeps RealField's defaults, lower 1 above upper 0, which turn the
    // bounds test off.
    if (row.bounds.set) {
        field->setUpperBound(row.bounds.upper);
        field->setLowerBound(row.bounds.lower);
        field->upperExclusive = static_cast<std::uint8_t>(row.bounds.upperKind);
        field->lowerExclusive = static_cast<std::uint8_t>(row.bounds.lowerKind);
    }
    if (mode == DialogMode::ReadOnly)
        field->setReadOnly(1);
    return field;
}

// Writes every field's accepted value into its record member.
void writeBack(const std::vector<BoundField>& rows, const std::vector<std::unique_ptr<RealField>>& fields)
{
    // fields holds no Cancel entry, so index i means the same row in both vectors.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].real)
            *rows[i].real = fields[i]->value;
        else
            *rows[i].integer = static_cast<std::int32_t>(fields[i]->value);
    }
}

} // namespace

LONG runBoundFields(ULONG dialogId, const std::vector<BoundField>& rows, std::size_t cancelAfter, DialogMode mode,
                    HWND owner, const char* caption)
{
    std::vector<std::unique_ptr<RealField>> fields;
    for (const BoundField& row : rows)
        fields.push_back(makeField(row, mode));
    CommandItem cancel(DID_CANCEL);
    OkCommand ok(DID_OK);
    std::vector<DialogItem*> list;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        list.push_back(fields[i].get());
        // Cancel takes a place in the list: after the fifth field it is item 5 and the sixth field
        // becomes item 6, which shifts what OkCommand's fixed indexes reach.
        if (i + 1 == cancelAfter)
            list.push_back(&cancel);
    }
    list.push_back(&ok);
    list.push_back(nullptr);
    // ok keeps this pointer, so list must not grow from here on.
    ok.items = list.data();
    ItemDialog dialog(list.data());
    dialog.load(HWND_DESKTOP, owner, dialogId);
    if (mode == DialogMode::ReadOnly && caption && dialog.dialogWindow)
        WinSetWindowText(dialog.dialogWindow, caption);
    LONG result = dialog.process();
    dialog.destroy();
    if (result == DID_OK && mode == DialogMode::Edit)
        writeBack(rows, fields);
    return result;
}
