// Dialogs at run time: loading one from its template, its modal loop in
// the calling thread, dismissing it and the default dialog procedure.
// While the loop runs only the dialog's owner is disabled; when it ends the
// focus goes back to where it was before the dialog opened (or to the
// owner).
#pragma once

#include <memory>

#include "platform/win/WinTypes.h"

struct DialogState;

class DialogWindow {
public:
    static HWND load(HWND parent, HWND owner, PFNWP proc, ULONG dialogId, PVOID createParams);
    static ULONG process(HWND dialog);
    // Ends the dialog with a result; it may be called from any thread.
    static bool dismiss(HWND dialog, ULONG result);
    static MRESULT defaultProc(HWND dialog, ULONG msg, MPARAM mp1, MPARAM mp2);
    // True for a dialog window that is shown and not dismissed.
    static bool isOpen(HWND hwnd);

private:
    static std::shared_ptr<DialogState> stateOf(HWND dialog);
    static ULONG runLoop(HWND dialog, DialogState& state);
    static void restoreFocus(HWND dialog);
    static MRESULT cancel(HWND dialog);
    static void abandon(HWND dialog);
};
