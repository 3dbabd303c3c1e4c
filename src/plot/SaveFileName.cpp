#include "plot/SaveFileName.h"

#include "platform/win/WinApi.h"
#include "resources/dlg.h"
#include "plot/FileNameDialog.h"
#include "plot/PlotHost.h"

char* askSaveFileName(char* buffer, const char* pattern)
{
    char title[CCHMAXPATH] = {};
    if (WinLoadString(plotHost().anchorBlock(), NULLHANDLE, IDS_SAVE, sizeof title, title) == 0) {
        plotHost().showMessage(plotHost().mainFrame(), IDMSG_STRING_LOAD_FAILED, MB_ERROR, Alarm::On);
        return nullptr;
    }
    // The program never overwrites a file, so the dialog refuses an existing
    // name itself and the user can choose another at once.
    return askFileName(buffer, pattern ? pattern : buffer, title,
                       FDS_CENTER | FDS_HELPBUTTON | FDS_ENABLEFILELB | FDS_SAVEAS_DIALOG | FDS_REFUSE_EXISTING);
}
