/*
 * Runs the system file dialog on a zeroed FILEDLG and copies the name out only after OK, so a
 * cancelled dialog leaves the caller's buffer untouched.
 */
#include "plot/FileNameDialog.h"

#include <cstring>

#include "platform/win/WinApi.h"
#include "plot/PlotHost.h"

char* askFileName(char* buffer, const char* start, char* title, ULONG style)
{
    FILEDLG dialog{};
    dialog.cbSize = sizeof dialog;
    dialog.fl = style;
    dialog.pszTitle = title;
    dialog.pszOKButton = title;
    std::strncpy(dialog.szFullFile, start, CCHMAXPATH - 1);
    HWND hwnd = WinFileDlg(HWND_DESKTOP, plotHost().mainFrame(), &dialog);
    if (!hwnd || dialog.lReturn != DID_FILEDLG_OK)
        return nullptr;
    // The buffer needs CCHMAXPATH bytes: up to CCHMAXPATH - 1 characters plus the terminator.
    const std::size_t length = strnlen(dialog.szFullFile, CCHMAXPATH - 1);
    std::memcpy(buffer, dialog.szFullFile, length);
    buffer[length] = '\0';
    return buffer;
}
