/*
 * Runs a modal dialog whose controls are served by a null-ended list of items. WM_INITDLG
 * registers the object under its window and attaches the items; later control messages find it
 * again through DialogRegistry. Callers go through load, process and destroy in that order.
 */
#include "dialogs/ItemDialog.h"

#include "dialogs/DialogRegistry.h"
#include "dialogs/SystemMenuStrip.h"
#include "platform/dos/DosApi.h"
#include "platform/win/DialogApi.h"
#include "platform/win/WinApi.h"

bool ItemDialog::load(HWND parent, HWND owner, ULONG dialogId)
{
    if (loaded)
        return false;
    // WM_INITDLG arrives while WinLoadDlg is still running, before dialogWindow is set, so the
    // procedure gets its object from this data.
    ItemDialogCreateData data{static_cast<USHORT>(sizeof(ItemDialogCreateData)), this};
    HWND hwnd = WinLoadDlg(parent, owner, itemDialogProc, NULLHANDLE, dialogId, &data);
    if (!hwnd)
        return false;
    dialogWindow = hwnd;
    loaded = 1;
    return true;
}

LONG ItemDialog::process()
{
    if (!dialogWindow)
        return -1;
    return static_cast<LONG>(WinProcessDlg(dialogWindow));
}

void ItemDialog::destroy()
{
    if (!dialogWindow)
        return;
    WinDestroyWindow(dialogWindow);
    // The entry outlives the window, so control messages sent during destruction can still find
    // their dialog.
    DialogRegistry::unregister(dialogWindow);
}

MRESULT ItemDialog::itemDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_INITDLG: {
        stripSystemMenu(hwnd);
        ItemDialog* dialog = static_cast<ItemDialogCreateData*>(PVOIDFROMMP(mp2))->dialog;
        // Without an entry dispatch could not find the items, so the dialog is cancelled before
        // any is attached.
        if (!DialogRegistry::registerDialog(hwnd, dialog)) {
            DosBeep(60, 100);
            WinDismissDlg(hwnd, DID_CANCEL);
            return nullptr;
        }
        for (DialogItem** item = dialog->items; *item; ++item)
            (*item)->attach(hwnd);
        return nullptr;
    }
    case WM_COMMAND:
    case WM_CONTROL:
        return dispatch(hwnd, msg, mp1, mp2);
    default:
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}

// Offers the message to the items in list order; the first item it belongs
// to decides whether the default procedure sees it too.
MRESULT ItemDialog::dispatch(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    ItemDialog* dialog = DialogRegistry::lookup(hwnd);
    if (!dialog) {
        for (int i = 0; i < 5; ++i)
            DosBeep(120, 100);
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
    LONG result = ITEM_NOT_MINE;
    LONG id = SHORT1FROMMP(mp1);
    // Message and id must both match. An item answering ITEM_NOT_MINE lets the search go on, and
    // if no item takes the message it goes to the default procedure.
    for (DialogItem** item = dialog->items; *item && result == ITEM_NOT_MINE; ++item) {
        if ((*item)->message == msg && (*item)->controlId == id)
            result = (*item)->handle(mp1, mp2);
    }
    if (result == ITEM_HANDLED)
        return nullptr;
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}
