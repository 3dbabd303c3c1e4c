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

// Characters a field that keeps its exact text holds: coordinates of
// thousands of digits.
constexpr int kExactTextLimit = 32000;

// The order of two texts that pass isDecimalText by their exact decimal
// values: negative, zero or positive. A text without digits is 0.
int compareDecimalTexts(const std::string& a, const std::string& b);

// Reads the text of a real field that keeps its exact text, as a dialog
// with its own procedure reads a real (value: the first 19 significant
// digits), but with the bounds compared with the text's exact value. True
// with `exact` set to the text without blanks ("0" for a lone sign or
// point) when the dialog accepts it.
bool readExactFieldText(const std::string& text, const FieldBounds& bounds, long double& value, std::string& exact);

// What a real field that keeps its exact text shows: the written "%1.15Lf"
// of `value` where that text stands for the same number as `exact` (or
// `exact` is empty or does not read as `value`), `exact` itself otherwise.
std::string exactFieldDisplay(const std::string& exact, long double value);
