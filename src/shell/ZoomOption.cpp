/*
 * Keeps one switch in step in three places: the profile, plotHost().zoomInPlace and the menu's
 * tick. toggle starts from the host's value, so load has to run first for the remembered state to
 * count.
 */
#include "shell/ZoomOption.h"

#include "platform/win/Profile.h"
#include "platform/win/WinApi.h"
#include "plot/PlotHost.h"
#include "resources/dlg.h"

namespace {

constexpr const char* PROFILE_APP = "Options";
constexpr const char* PROFILE_KEY = "ZoomInSameWindow";

} // namespace

void ZoomOption::load(HWND mainFrame)
{
    // Any stored value other than 1 counts as off.
    apply(mainFrame, Profile::queryInt(PROFILE_APP, PROFILE_KEY, 0) == 1 ? 1 : 0);
}

void ZoomOption::toggle(HWND mainFrame)
{
    const LONG on = plotHost().zoomInPlace == 1 ? 0 : 1;
    Profile::writeInt(PROFILE_APP, PROFILE_KEY, on);
    apply(mainFrame, on);
}

void ZoomOption::apply(HWND mainFrame, LONG on)
{
    plotHost().zoomInPlace = on;
    HWND bar = WinWindowFromID(mainFrame, FID_MENU);
    WinSendMsg(bar, MM_SETITEMATTR, MPFROM2SHORT(IDM_ZOOM_IN_PLACE, TRUE),
               MPFROM2SHORT(MIA_CHECKED, on == 1 ? MIA_CHECKED : 0));
}
