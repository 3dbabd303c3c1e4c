// The dialog calls: each checks fault injection under its own name and
// hands the work to the dialog and control classes.
#include "platform/win/DialogApi.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/base/CallEntry.h"
#include "platform/win/Desktop.h"
#include "platform/win/DialogUnits.h"
#include "platform/win/DialogWindow.h"
#include "platform/win/WindowOps.h"

HWND WinLoadDlg(HWND parent, HWND owner, PFNWP dlgProc, HMODULE /*module*/, ULONG dlgId, PVOID createParams)
{
    if (platformCallFails("WinLoadDlg"))
        return NULLHANDLE;
    // Controls are created and the dialog procedure is called from here, so the caller should not
    // hold the desktop lock.
    return DialogWindow::load(parent, owner, dlgProc, dlgId, createParams);
}

ULONG WinProcessDlg(HWND hwndDlg)
{
    if (platformCallFails("WinProcessDlg"))
        return DID_ERROR;
    return DialogWindow::process(hwndDlg);
}

// Calls the dialog class directly instead of WinLoadDlg and WinProcessDlg, so an injected failure
// of those two names does not affect it. DID_ERROR stands for both an injected failure and a
// dialog that could not be loaded.
ULONG WinDlgBox(HWND parent, HWND owner, PFNWP dlgProc, HMODULE /*module*/, ULONG dlgId, PVOID createParams)
{
    if (platformCallFails("WinDlgBox"))
        return DID_ERROR;
    HWND dialog = DialogWindow::load(parent, owner, dlgProc, dlgId, createParams);
    if (!dialog)
        return DID_ERROR;
    ULONG result = DialogWindow::process(dialog);
    // Dismissing only hides the dialog, so it is destroyed here, after its result has been taken.
    winops::destroyWindow(dialog);
    return result;
}

BOOL WinDismissDlg(HWND hwndDlg, ULONG result)
{
    if (platformCallFails("WinDismissDlg"))
        return FALSE;
    return DialogWindow::dismiss(hwndDlg, result) ? TRUE : FALSE;
}

MRESULT WinDefDlgProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return DialogWindow::defaultProc(hwndDlg, msg, mp1, mp2);
}

BOOL WinSetDlgItemText(HWND hwndDlg, ULONG id, PCSZ text)
{
    if (platformCallFails("WinSetDlgItemText"))
        return FALSE;
    HWND control = winops::frameControl(hwndDlg, id);
    return control && winops::setText(control, text) ? TRUE : FALSE;
}

LONG WinQueryDlgItemText(HWND hwndDlg, ULONG id, LONG bufferLength, PSZ buffer)
{
    if (bufferLength <= 0 || !buffer)
        return 0;
    // Emptied before the other checks, so a caller that ignores the return value still finds a
    // terminated string when the call fails.
    buffer[0] = '\0';
    if (platformCallFails("WinQueryDlgItemText"))
        return 0;
    HWND control = winops::frameControl(hwndDlg, id);
    std::lock_guard<std::recursive_mutex> guard(Desktop::instance().lock());
    Window* window = Desktop::instance().find(control);
    if (!window)
        return 0;
    // One byte is kept for the terminator. With a buffer of 5 and the text "Cancel", min(6, 4)
    // copies "Canc" and the result is 4; a buffer of 1 gives an empty string and 0.
    std::size_t n = std::min<std::size_t>(window->text.size(), static_cast<std::size_t>(bufferLength - 1));
    std::memcpy(buffer, window->text.data(), n);
    buffer[n] = '\0';
    return static_cast<LONG>(n);
}

// The terminator is not counted: for "Cancel" the result is 6, and a buffer needs 7 bytes to take
// it whole. An empty text and a missing control both give 0.
LONG WinQueryDlgItemTextLength(HWND hwndDlg, ULONG id)
{
    HWND control = winops::frameControl(hwndDlg, id);
    std::lock_guard<std::recursive_mutex> guard(Desktop::instance().lock());
    Window* window = Desktop::instance().find(control);
    return window ? static_cast<LONG>(window->text.size()) : 0;
}

MRESULT WinSendDlgItemMsg(HWND hwndDlg, ULONG id, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (platformCallFails("WinSendDlgItemMsg"))
        return nullptr;
    HWND control = winops::frameControl(hwndDlg, id);
    // A null result can mean an injected failure, a missing control or simply the control's own
    // answer.
    return control ? winops::sendMessage(control, msg, mp1, mp2) : nullptr;
}

BOOL WinMapDlgPoints(HWND /*hwndDlg*/, POINTL* points, ULONG count, BOOL toWindow)
{
    if (!points)
        return FALSE;
    for (ULONG i = 0; i < count; ++i) {
        POINTL& p = points[i];
        // Points are converted in place, and both coordinates are computed before the old point is
        // overwritten. A count of 0 touches nothing and still succeeds.
        p = toWindow ? POINTL{DialogUnits::toPixelsX(p.x), DialogUnits::toPixelsY(p.y)}
                     : POINTL{DialogUnits::toUnitsX(p.x), DialogUnits::toUnitsY(p.y)};
    }
    return TRUE;
}
