// Runs a record's parameter dialog from its field table, in edit or
// read-only mode.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/FieldTable.h"

enum class DialogMode { Edit, ReadOnly };

// One field bound to a record: the table's row with the member's address.
struct BoundField {
    LONG controlId;
    FieldKind kind;
    FieldBounds bounds;
    long double* real;
    std::int32_t* integer;
    std::string* text = nullptr; // the exact text of a real, where kept
};

// Runs the item dialog `dialogId` over the fields, with the Cancel item
// after field `cancelAfter` and the OK item at the end; writes the values
// back after OK in edit mode. In read-only mode `caption` (when given)
// becomes the dialog's title. 1 for OK, 2 for Cancel, -1 when the dialog
// could not be loaded.
LONG runBoundFields(ULONG dialogId, const std::vector<BoundField>& fields, std::size_t cancelAfter,
                    DialogMode mode, HWND owner, const char* caption);

// Runs the dialog of `table` over `record`.
template <typename Record>
LONG runParameterDialog(const FieldTable<Record>& table, Record& record, DialogMode mode,
                        const char* caption = nullptr)
{
    std::vector<BoundField> bound;
    for (const FieldOf<Record>& field : table.fields) {
        bound.push_back(BoundField{field.controlId, field.kind(), field.bounds,
                                   field.real ? &(record.*field.real) : nullptr,
                                   field.integer ? &(record.*field.integer) : nullptr});
    }
    return runBoundFields(table.dialogId, bound, table.cancelAfter, mode, record.*table.owner, caption);
}
