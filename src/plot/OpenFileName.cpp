/*
 * Supplies askFileName with the open-dialog style and a caption, held in a writable array as its
 * parameter requires.
 */
#include "plot/OpenFileName.h"

#include "platform/win/WinApi.h"
#include "plot/FileNameDialog.h"

char* askOpenFileName(char* buffer, const char* pattern)
{
    char title[] = "Open";
    return askFileName(buffer, pattern, title, FDS_CENTER | FDS_HELPBUTTON | FDS_ENABLEFILELB | FDS_OPEN_DIALOG);
}
