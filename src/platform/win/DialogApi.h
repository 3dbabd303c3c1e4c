// The window manager's dialog calls: loading a dialog from its template,
// running it modally in the calling thread, ending it, the default dialog
// procedure, and the calls that reach a dialog's controls by id.
#pragma once

#include "platform/win/ControlTypes.h"
#include "platform/win/WinTypes.h"

// Creates the dialog of template dlgId as a frame window with its controls,
// sends WM_INITDLG(focus window, createParams) to dlgProc and places the
// focus on the first tab stop unless the procedure answered TRUE.
HWND WinLoadDlg(HWND parent, HWND owner, PFNWP dlgProc, HMODULE module, ULONG dlgId, PVOID createParams);
// Runs the dialog modally on the calling thread's queue, with only its owner
// disabled, until WinDismissDlg; returns the dismiss result. WM_QUIT ends
// the loop: it is posted again and the result is DID_CANCEL.
ULONG WinProcessDlg(HWND hwndDlg);
// WinLoadDlg, WinProcessDlg and WinDestroyWindow in one call.
ULONG WinDlgBox(HWND parent, HWND owner, PFNWP dlgProc, HMODULE module, ULONG dlgId, PVOID createParams);
// Hides the dialog and ends its modal loop with the given result.
BOOL WinDismissDlg(HWND hwndDlg, ULONG result);
// Default processing of dialog messages: DID_OK and DID_CANCEL commands
// dismiss, Close in the system menu is DID_CANCEL, Enter clicks the default
// push button, Esc is DID_CANCEL, Tab moves between the tab stops.
MRESULT WinDefDlgProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2);

// Controls of a dialog by id.
BOOL WinSetDlgItemText(HWND hwndDlg, ULONG id, PCSZ text);
LONG WinQueryDlgItemText(HWND hwndDlg, ULONG id, LONG bufferLength, PSZ buffer);
LONG WinQueryDlgItemTextLength(HWND hwndDlg, ULONG id);
MRESULT WinSendDlgItemMsg(HWND hwndDlg, ULONG id, ULONG msg, MPARAM mp1, MPARAM mp2);

// Converts points between dialog units and pixels (toWindow TRUE: units to
// pixels).
BOOL WinMapDlgPoints(HWND hwndDlg, POINTL* points, ULONG count, BOOL toWindow);
