#include "calc/construction/StartValueDialog.h"

#include "dialogs/RecordDialog.h"
#include "dialogs/StandardBounds.h"
#include "resources/dlg.h"

namespace {

// The one value of the dialog with its owner, as the field table needs it.
struct StartValueEntry {
    long double x0 = 0.0L;
    HWND dialogOwner = NULLHANDLE;
};

const FieldTable<StartValueEntry>& startValueFields()
{
    using E = StartValueEntry;
    static const FieldTable<E> table{
        IDD_START_VALUE,
        {realField("x0", IDC_SV_X0, UNIT_CLOSED, &E::x0)},
        0,
        &E::dialogOwner,
    };
    return table;
}

} // namespace

LONG editStartValue(long double& x0, HWND owner)
{
    StartValueEntry entry{x0, owner};
    const LONG result = runRecordDialog(startValueFields(), entry, DialogMode::Edit);
    x0 = entry.x0;
    return result;
}
