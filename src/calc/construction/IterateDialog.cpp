#include "calc/construction/IterateDialog.h"

#include "dialogs/RecordDialog.h"
#include "dialogs/StandardBounds.h"
#include "resources/dlg.h"

namespace {

// The one value of the dialog with its owner, as the field table needs it.
struct IterateEntry {
    std::int32_t iterateN = 1;
    HWND dialogOwner = NULLHANDLE;
};

const FieldTable<IterateEntry>& iterateFields()
{
    using E = IterateEntry;
    static const FieldTable<E> table{
        IDD_ITERATE,
        {integerField("n", IDC_IT_N, closedRange(1.0L, 99999.0L), &E::iterateN)},
        0,
        &E::dialogOwner,
    };
    return table;
}

} // namespace

LONG editIterate(std::int32_t& iterateN, HWND owner)
{
    IterateEntry entry{iterateN, owner};
    const LONG result = runRecordDialog(iterateFields(), entry, DialogMode::Edit);
    iterateN = entry.iterateN;
    return result;
}
