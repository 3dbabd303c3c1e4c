/*
 * Describes two parameter dialogs as tables of rows and runs both through runFields, which builds
 * the fields, the item list and the dialog, then copies the accepted values back. Row order is
 * part of the behaviour: OkCommand reads items 0, 1, 6 and 7 as RealField objects, and Cancel
 * counts as an item. The edit and show functions differ only in the mode and caption they pass.
 * The record is written only after DID_OK in edit mode.
 */
#include "dialogs/ParameterDialogs.h"

#include <memory>
#include <vector>

#include "dialogs/CommandItem.h"
#include "dialogs/IntegerField.h"
#include "dialogs/ItemDialog.h"
#include "dialogs/OkCommand.h"
#include "dialogs/RealField.h"
#include "platform/win/DialogApi.h"
#include "platform/win/WinApi.h"
#include "resources/dlg.h"

namespace {

// Bounds of a field; a field without them accepts any number.
struct Bounds {
    bool set;
    long double lower;
    Bound lowerKind;
    long double upper;
    Bound upperKind;
};

// The zeros are not limits: with set false, makeField does not pass them on.
constexpr Bounds NONE{false, 0, Bound::Inclusive, 0, Bound::Inclusive};
// A minimum may be 0 but not 4, since no allowed maximum would then be larger and OK demands a
// strict order; LAMBDA_MAX mirrors this at 0.
constexpr Bounds LAMBDA_MIN{true, 0.0L, Bound::Inclusive, 4.0L, Bound::Exclusive};
constexpr Bounds LAMBDA_MAX{true, 0.0L, Bound::Exclusive, 4.0L, Bound::Inclusive};
// Both ends are refused, so an integer field takes 51 to 9999 here and 2 to 999999 under
// ITERATIONS.
constexpr Bounds RESOLUTION{true, 50.0L, Bound::Exclusive, 10000.0L, Bound::Exclusive};
constexpr Bounds ITERATIONS{true, 1.0L, Bound::Exclusive, 1000000.0L, Bound::Exclusive};
constexpr Bounds UNIT{true, 0.0L, Bound::Inclusive, 1.0L, Bound::Inclusive};

enum class Kind { Real, Integer };

// One field of a dialog: its control, kind, bounds and record member.
struct FieldRow {
    LONG controlId;
    Kind kind;
    Bounds bounds;
    // The rows below set exactly one of the two pointers. It decides where the value is read and
    // written, while kind picks the field class, so the two must agree.
    long double* real;
    std::int32_t* integer;
};

// Builds a field, shows the record's value, then sets the bounds (so a
// value outside them is still shown).
std::unique_ptr<RealField> makeField(const FieldRow& row, DialogMode mode)
{
    std::unique_ptr<RealField> field;
    if (row.kind == Kind::Integer)
        field = std::make_unique<IntegerField>(row.controlId);
    else
        field = std::make_unique<RealField>(row.controlId);
    field->setValue(row.real ? *row.real : static_cast<long double>(*row.integer));
    // RealField starts with lower 1 above upper 0, which turns the bounds test off; setValue above
    // depends on that, and a row without bounds stays that way.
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

// Runs an item dialog whose list is the fields with the Cancel item after
// field `cancelAfter` and the OK item at the end; writes the values back
// after OK in edit mode.
LONG runFields(ULONG dialogId, const std::vector<FieldRow>& rows, std::size_t cancelAfter, DialogMode mode,
               HWND owner, const char* caption)
{
    // These pointers own the fields and list only borrows them, so they must live until the dialog
    // is destroyed.
    std::vector<std::unique_ptr<RealField>> fields;
    for (const FieldRow& row : rows)
        fields.push_back(makeField(row, mode));
    CommandItem cancel(DID_CANCEL);
    OkCommand ok(DID_OK);
    std::vector<DialogItem*> list;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        list.push_back(fields[i].get());
        // cancelAfter counts fields from 1. With 5, the fifth field is item 4, Cancel is item 5
        // and the sixth field is item 6.
        if (i + 1 == cancelAfter)
            list.push_back(&cancel);
    }
    list.push_back(&ok);
    list.push_back(nullptr);
    // ok reads its items through this pointer, so the list must be complete by now; a later
    // push_back could move it.
    ok.items = list.data();
    ItemDialog dialog(list.data());
    dialog.load(HWND_DESKTOP, owner, dialogId);
    if (mode == DialogMode::ReadOnly && caption && dialog.dialogWindow)
        WinSetWindowText(dialog.dialogWindow, caption);
    LONG result = dialog.process();
    dialog.destroy();
    if (result == DID_OK && mode == DialogMode::Edit) {
        // Each value is the last one the field accepted, not its current text; for an integer
        // member the cast drops a fraction.
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].real)
                *rows[i].real = fields[i]->value;
            else
                *rows[i].integer = static_cast<std::int32_t>(fields[i]->value);
        }
    }
    return result;
}

}  // namespace

LONG runLogisticMapDialog(LogisticMapParams& p, DialogMode mode, const char* caption)
{
    // The clip rows come seventh and eighth, so they are items 6 and 7, with Cancel behind them as
    // item 8. Moving a row changes what OK compares.
    std::vector<FieldRow> rows{
        {IDC_LM_LAMBDA_MIN, Kind::Real, LAMBDA_MIN, &p.lambdaMin, nullptr},
        {IDC_LM_LAMBDA_MAX, Kind::Real, LAMBDA_MAX, &p.lambdaMax, nullptr},
        {IDC_LM_RESOLUTION_X, Kind::Integer, RESOLUTION, nullptr, &p.resolutionX},
        {IDC_LM_RESOLUTION_Y, Kind::Integer, RESOLUTION, nullptr, &p.resolutionY},
        {IDC_LM_TRANSIENT, Kind::Integer, ITERATIONS, nullptr, &p.transientIterations},
        {IDC_LM_PLOT_ITERATIONS, Kind::Integer, ITERATIONS, nullptr, &p.plotIterations},
        {IDC_LM_CLIP_FROM, Kind::Real, UNIT, &p.clipFrom, nullptr},
        {IDC_LM_CLIP_TO, Kind::Real, UNIT, &p.clipTo, nullptr},
    };
    return runFields(IDD_LOGISTIC_MAP, rows, 8, mode, p.dialogOwner, caption);
}

// Dialog 1003 lists Cancel after the fifth field, so that the clip fields
// are items 6 and 7, which the OK item compares.
LONG runLiapunovDialog(LiapunovParams& p, DialogMode mode, const char* caption)
{
    std::vector<FieldRow> rows{
        {IDC_LY_LAMBDA_MIN, Kind::Real, LAMBDA_MIN, &p.lambdaMin, nullptr},
        {IDC_LY_LAMBDA_MAX, Kind::Real, LAMBDA_MAX, &p.lambdaMax, nullptr},
        {IDC_LY_RESOLUTION_X, Kind::Integer, RESOLUTION, nullptr, &p.resolutionX},
        {IDC_LY_RESOLUTION_Y, Kind::Integer, RESOLUTION, nullptr, &p.resolutionY},
        {IDC_LY_PERIOD, Kind::Integer, ITERATIONS, nullptr, &p.periodT},
        {IDC_LY_CLIP_FROM, Kind::Real, NONE, &p.clipFrom, nullptr},
        {IDC_LY_CLIP_TO, Kind::Real, NONE, &p.clipTo, nullptr},
    };
    return runFields(IDD_LIAPUNOV, rows, 5, mode, p.dialogOwner, caption);
}

LONG editLogisticMapParams(LogisticMapParams& params)
{
    return runLogisticMapDialog(params, DialogMode::Edit);
}

LONG editLiapunovParams(LiapunovParams& params)
{
    return runLiapunovDialog(params, DialogMode::Edit);
}

LONG showLogisticMapParams(LogisticMapParams& params, const char* caption)
{
    return runLogisticMapDialog(params, DialogMode::ReadOnly, caption);
}

LONG showLiapunovParams(LiapunovParams& params, const char* caption)
{
    return runLiapunovDialog(params, DialogMode::ReadOnly, caption);
}
