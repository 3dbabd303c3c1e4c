#include "plot/PictureExport.h"

// Copy and save reach the window once its picture is finished; the
// clipboard and file export come with the save dialog and the clipboard of
// the window system.
int copyPictureToClipboard(PlotWindow&)
{
    return 0;
}

int savePictureAsBmp(PlotWindow&)
{
    return 0;
}
