/*
 * Runs the product information dialog as a modal box, so that show returns only after proc has
 * dismissed it.
 */
#include "shell/ProductInfoDialog.h"

#include "dialogs/SystemMenuStrip.h"
#include "platform/win/DialogApi.h"
#include "resources/dlg.h"
#include "shell/ShellState.h"

void ProductInfoDialog::show()
{
    WinDlgBox(HWND_DESKTOP, shellState().mainClient, proc, NULLHANDLE, IDD_PRODUCT_INFO, nullptr);
}

// Any command (OK, Enter, Esc, the system menu's Close) ends the dialog.
MRESULT ProductInfoDialog::proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_INITDLG:
        stripSystemMenu(hwnd);
        return nullptr;
    case WM_COMMAND:
        // WinDlgBox returns this 1 to show, which ignores it.
        WinDismissDlg(hwnd, 1);
        return nullptr;
    default:
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}
