#include "plot/SaveFileName.h"

#include <cstring>

#include "platform/win/WinApi.h"
#include "resources/dlg.h"
#include "plot/PlotHost.h"

char* askSaveFileName(char* buffer, const char* pattern)
{
    char title[CCHMAXPATH] = {};
    if (WinLoadString(plotHost().anchorBlock(), NULLHANDLE, IDS_SAVE, sizeof title, title) == 0) {
        plotHost().showMessage(plotHost().mainFrame(), IDMSG_STRING_LOAD_FAILED, MB_ERROR, Alarm::On);
        return nullptr;
    }
    FILEDLG dialog{};
    dialog.cbSize = sizeof dialog;
    // The program never overwrites a file, so the dialog refuses an existing
    // name itself and the user can choose another at once.
    dialog.fl = FDS_CENTER | FDS_HELPBUTTON | FDS_ENABLEFILELB | FDS_SAVEAS_DIALOG | FDS_REFUSE_EXISTING;
    dialog.pszTitle = title;
    dialog.pszOKButton = title;
    std::strncpy(dialog.szFullFile, pattern ? pattern : buffer, CCHMAXPATH - 1);
    HWND hwnd = WinFileDlg(HWND_DESKTOP, plotHost().mainFrame(), &dialog);
    if (!hwnd || dialog.lReturn != DID_FILEDLG_OK)
        return nullptr;
    std::strncpy(buffer, dialog.szFullFile, CCHMAXPATH - 1);
    buffer[CCHMAXPATH - 1] = '\0';
    return buffer;
}
