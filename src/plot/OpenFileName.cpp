#include "plot/OpenFileName.h"

#include <cstring>

#include "platform/win/WinApi.h"
#include "plot/PlotHost.h"

char* askOpenFileName(char* buffer, const char* pattern)
{
    char title[] = "Open";
    FILEDLG dialog{};
    dialog.cbSize = sizeof dialog;
    dialog.fl = FDS_CENTER | FDS_HELPBUTTON | FDS_ENABLEFILELB | FDS_OPEN_DIALOG;
    dialog.pszTitle = title;
    dialog.pszOKButton = title;
    std::strncpy(dialog.szFullFile, pattern, CCHMAXPATH - 1);
    HWND hwnd = WinFileDlg(HWND_DESKTOP, plotHost().mainFrame(), &dialog);
    if (!hwnd || dialog.lReturn != DID_FILEDLG_OK)
        return nullptr;
    const std::size_t length = strnlen(dialog.szFullFile, CCHMAXPATH - 1);
    std::memcpy(buffer, dialog.szFullFile, length);
    buffer[length] = '\0';
    return buffer;
}
