// The number a parameter dialog makes of the text typed into one of its
// fields, without a dialog: an item dialog reads it through its real or
// integer field item (the item's rules, exclusive bounds as the table
// says), a dialog with a procedure of its own through its simple text tests
// (no exponent, bounds inclusive).
#pragma once

#include <string>

#include "dialogs/FieldTable.h"

enum class FieldReading { ItemDialog, OwnProcedure };

// How the dialog of a table reads its fields.
template <typename Record>
FieldReading fieldReadingOf(const FieldTable<Record>& table)
{
    return table.cancelAfter > 0 ? FieldReading::ItemDialog : FieldReading::OwnProcedure;
}

// True with the number in `value` when the dialog accepts the text.
bool readFieldText(const std::string& text, FieldKind kind, const FieldBounds& bounds, FieldReading reading,
                   long double& value);
