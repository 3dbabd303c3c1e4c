// The standard file dialog: a window with a title, an OK button text and
// a file name, run as a modal loop in the calling thread.
#pragma once

#include <string>

#include "platform/win/WinTypes.h"

struct FileDialogState {
    std::string title;
    std::string okButton;
    std::string fileName;  // initial name or pattern, then the chosen full name
    ULONG flags = 0;
    LONG result = DID_FILEDLG_CANCEL;
    bool dismissed = false;
    // Why the last name was refused, and how many were.
    std::string note;
    int refusals = 0;
};

class FileDialogWindow {
public:
    static MRESULT proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
    // Runs the dialog; the body of WinFileDlg.
    static HWND run(HWND owner, FILEDLG* dialog);
};
