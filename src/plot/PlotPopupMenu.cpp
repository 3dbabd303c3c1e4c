/*
 * Shows the popup menu of a plot window and carries out its commands. Copy, Write and Export data
 * are guarded twice: enableByPicture greys them by the picture's state, and the handlers test the
 * finished flag again when a command arrives. A refused command beeps and still counts as handled.
 */
#include "plot/PlotPopupMenu.h"

#include "platform/dos/DosApi.h"
#include "platform/win/WinApi.h"
#include "plot/PlotWindow.h"
#include "plot/UserMessages.h"

void PlotPopupMenu::show(PlotWindow& window, MPARAM pointerPos)
{
    if (!window.popupMenu)
        return;
    window.updatePopupMenu();
    // The position is relative to the client, the parent here, while the frame as owner receives
    // the chosen command. The Info item opens under the pointer.
    WinPopupMenu(window.clientWindow, window.frameWindow, window.popupMenu, SHORT1FROMMP(pointerPos),
                 SHORT2FROMMP(pointerPos), IDM_POPUP_INFO,
                 PU_POSITIONONITEM | PU_HCONSTRAIN | PU_VCONSTRAIN | PU_MOUSEBUTTON1 | PU_KEYBOARD);
}

void PlotPopupMenu::enableByPicture(PlotWindow& window)
{
    // MIA_DISABLED is the mask in the message below, so a value of 0 clears that bit and enables
    // the item.
    USHORT attribute = window.picture->finished == 1 ? 0 : MIA_DISABLED;
    for (USHORT id : {IDM_POPUP_COPY, IDM_POPUP_WRITE, IDM_POPUP_EXPORT})
        WinSendMsg(window.popupMenu, MM_SETITEMATTR, MPFROM2SHORT(id, TRUE), MPFROM2SHORT(MIA_DISABLED, attribute));
}

int PlotPopupMenu::copyOrWrite(PlotWindow& window, USHORT command)
{
    if (command != IDM_POPUP_COPY && command != IDM_POPUP_WRITE)
        return 0;
    if (window.picture->finished != 0)
        WinSendMsg(window.clientWindow, command == IDM_POPUP_COPY ? UM_COPY : UM_SAVE, nullptr, nullptr);
    else
        DosBeep(60, 100);
    return 1;
}

int PlotPopupMenu::handleCommand(PlotWindow& window, ULONG msg, MPARAM mp1, void (*showInfo)(PlotWindow&),
                                 void (*exportData)(PlotWindow&))
{
    if (msg != WM_COMMAND)
        return 0;
    USHORT command = SHORT1FROMMP(mp1);
    if (command == IDM_POPUP_INFO) {
        showInfo(window);
        return 1;
    }
    if (command == IDM_POPUP_EXPORT) {
        if (window.picture->finished == 1)
            exportData(window);
        else
            DosBeep(60, 100);
        return 1;
    }
    // Any other command, such as Back or Zoom out, gives 0 here and stays open for the caller.
    return copyOrWrite(window, command);
}
