/*
 * Runs a modal dialog and turns its checked button into an index into functionButtonIds.
 * chooseFunction passes the address of a local copy to the dialog, WM_INITDLG keeps that pointer
 * in the window's user data, and OK writes the first checked index through it. Cancel does not
 * touch the copy, so the caller keeps its old index.
 */
#include "plot/FunctionChooser.h"

#include "dialogs/SystemMenuStrip.h"
#include "platform/win/DialogApi.h"
#include "platform/win/WinApi.h"
#include "resources/dlg.h"

ULONG FunctionChooser::chooseFunction(LONG& index, HWND owner)
{
    LONG chosen = index;
    HWND dialog = WinLoadDlg(HWND_DESKTOP, owner, proc, NULLHANDLE, IDD_FUNCTION_CHOOSER, &chosen);
    // A dialog that cannot be loaded counts as cancelled, and index keeps its value.
    if (!dialog)
        return 2;
    ULONG result = WinProcessDlg(dialog);
    WinDestroyWindow(dialog);
    index = chosen;
    return result;
}

// The chosen index lives in the caller's frame; the dialog keeps a pointer
// to it, so several choosers can be open at once.
MRESULT FunctionChooser::proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_INITDLG: {
        auto* index = static_cast<LONG*>(PVOIDFROMMP(mp2));
        WinSetWindowPtr(hwnd, QWL_USER, index);
        stripSystemMenu(hwnd);
        if (*index >= 0 && *index <= FUNCTION_COUNT)
            checkOnly(hwnd, *index);
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
    case WM_CONTROL: {
        LONG sender = indexOf(SHORT1FROMMP(mp1));
        if (sender < 0)
            return WinDefDlgProc(hwnd, msg, mp1, mp2);
        // The other buttons are cleared here, so a click on 102 leaves index 2 as the one choice.
        checkOnly(hwnd, sender);
        return nullptr;
    }
    case WM_COMMAND:
        switch (SHORT1FROMMP(mp1)) {
        case DID_OK: {
            LONG chosen = firstChecked(hwnd);
            *static_cast<LONG*>(WinQueryWindowPtr(hwnd, QWL_USER)) = chosen;
            // With button 102 checked the index is 2 and the result 1; with none checked the index
            // becomes -1 and the result 2.
            WinDismissDlg(hwnd, chosen == -1 ? 2 : 1);
            return nullptr;
        }
        case DID_CANCEL:
            WinDismissDlg(hwnd, 2);
            return nullptr;
        default:
            return WinDefDlgProc(hwnd, msg, mp1, mp2);
        }
    default:
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}

void FunctionChooser::checkOnly(HWND dialog, LONG index)
{
    for (LONG i = 0; i < FUNCTION_COUNT; ++i)
        WinSendDlgItemMsg(dialog, functionButtonIds[i], BM_SETCHECK, MPFROMSHORT(i == index ? 1 : 0), nullptr);
}

LONG FunctionChooser::firstChecked(HWND dialog)
{
    for (LONG i = 0; i < FUNCTION_COUNT; ++i) {
        if (SHORT1FROMMR(WinSendDlgItemMsg(dialog, functionButtonIds[i], BM_QUERYCHECK, nullptr, nullptr)) != 0)
            return i;
    }
    return -1;
}

LONG FunctionChooser::indexOf(USHORT id)
{
    for (LONG i = 0; i < FUNCTION_COUNT; ++i) {
        if (functionButtonIds[i] == id)
            return i;
    }
    return -1;
}
