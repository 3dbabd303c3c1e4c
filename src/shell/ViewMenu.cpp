/*
 * Flips the ruler setting, then sets the menu's check mark to match.
 */
#include "shell/ViewMenu.h"

#include "platform/win/FrameRulers.h"
#include "platform/win/WinApi.h"
#include "resources/dlg.h"

void ViewMenu::toggleAxes(HWND mainFrame)
{
    const BOOL shown = WinQueryRulersShown() ? FALSE : TRUE;
    WinShowRulers(shown);
    HWND bar = WinWindowFromID(mainFrame, FID_MENU);
    // TRUE extends the search to submenus, where Axes sits; the MIA_CHECKED mask leaves other
    // attributes alone.
    if (bar)
        WinSendMsg(bar, MM_SETITEMATTR, MPFROM2SHORT(IDM_VIEW_AXES, TRUE),
                   MPFROM2SHORT(MIA_CHECKED, shown ? MIA_CHECKED : 0));
}
