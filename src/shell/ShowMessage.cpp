/*
 * Loads a text by its message id and shows it in a message box, reporting a failed load by alarm
 * and return value.
 */
#include "shell/ShowMessage.h"

#include "platform/win/WinApi.h"
#include "resources/dlg.h"
#include "shell/ShellState.h"

ULONG showMessage(HWND owner, ULONG id, ULONG style, Alarm alarm)
{
    char text[50];
    if (WinLoadMessage(shellState().anchorBlock, NULLHANDLE, id, sizeof text, text) == 0) {
        WinAlarm(HWND_DESKTOP, WA_ERROR);
        return 0xFFFF;
    }
    if (alarm == Alarm::On)
        WinAlarm(HWND_DESKTOP, WA_ERROR);
    return WinMessageBox(HWND_DESKTOP, owner, text, nullptr, ID_MESSAGE_BOX, style);
}
