#include "plot/ExportFile.h"

#include <cstring>
#include <strings.h>

#include "platform/win/WinApi.h"
#include "plot/PicturePng.h"
#include "plot/PlotHost.h"
#include "plot/SaveFileName.h"
#include "resources/dlg.h"

namespace {

// Opens a new file for writing; null (after the message) when the name
// exists or cannot be created.
std::FILE* openNewFile(const char* name)
{
    std::FILE* file = std::fopen(name, "wbx");
    if (!file)
        plotHost().showMessage(plotHost().mainFrame(), IDMSG_CANNOT_OPEN_OUTPUT, MB_ERROR, Alarm::Off);
    return file;
}

// Closes the file; a failed write or close removes it and says so.
int finish(std::FILE* file, const char* name, bool written)
{
    written = std::fclose(file) == 0 && written;
    if (written)
        return 1;
    std::remove(name);
    WinMessageBox(HWND_DESKTOP, plotHost().mainFrame(), "Fehler beim Schreiben !", "ERROR", 0, MB_ENTER);
    return 0;
}

} // namespace

bool isPngFileName(const char* name)
{
    const std::size_t length = std::strlen(name);
    return length >= 4 && strcasecmp(name + length - 4, ".png") == 0;
}

int savePictureAsPngFile(const PlotPicture& picture, const char* name)
{
    std::FILE* file = openNewFile(name);
    if (!file)
        return 0;
    return finish(file, name, writePictureAsPng(picture, file));
}

int exportDataFile(const std::function<bool(std::FILE* file)>& write)
{
    return exportNewFile("*.csv", write);
}

int exportNewFile(const char* pattern, const std::function<bool(std::FILE* file)>& write)
{
    char name[CCHMAXPATH] = {};
    if (!askSaveFileName(name, pattern))
        return 0;
    std::FILE* file = openNewFile(name);
    if (!file)
        return 0;
    return finish(file, name, write(file));
}
