#include "plot/StatusReport.h"

#include <string>

#include "platform/win/StatusLine.h"
#include "platform/win/WinApi.h"
#include "plot/PlotHost.h"
#include "plot/PlotWindow.h"

namespace {

void showReadout(const PlotWindow& window, const std::string& text)
{
    // Without a callback from the host the text is dropped.
    if (auto show = plotHost().showReadout)
        show(window.clientWindow, text.c_str());
}

// The picture pel under client point (x, y), as the window paints it: the
// client's origin shows the pel at the scroll position.
bool pelUnder(const PlotWindow& window, LONG x, LONG y, POINTL& pel)
{
    const PlotPicture& picture = *window.picture;
    if (picture.finished != 1 && picture.live != 1)
        return false;
    pel = POINTL{x + window.view->horzPos, y + window.view->vertPos};
    return pel.x >= 0 && pel.y >= 0 && pel.x < picture.width && pel.y < picture.height;
}

// The pointer's position in the window's client while it rests over the
// client itself (no other window above it there); false otherwise.
bool pointerOverClient(const PlotWindow& window, POINTL& point)
{
    if (!WinQueryPointerPos(HWND_DESKTOP, &point) ||
        WinWindowFromPoint(HWND_DESKTOP, &point, TRUE) != window.clientWindow)
        return false;
    return WinMapWindowPoints(HWND_DESKTOP, window.clientWindow, &point, 1) != FALSE;
}

}  // namespace

void StatusReport::pointerMoved(PlotWindow& window, MPARAM mp1)
{
    if (!window.picture || !window.view)
        return;
    // The message halves are unsigned; the cast restores negative coordinates, so 0xFFFF becomes
    // -1 and not 65535, and pelUnder can reject it once the scroll position is added.
    const LONG x = static_cast<SHORT>(SHORT1FROMMP(mp1));
    const LONG y = static_cast<SHORT>(SHORT2FROMMP(mp1));
    POINTL pel{0, 0};
    showReadout(window, pelUnder(window, x, y, pel) ? window.readout(pel) : std::string());
}

void StatusReport::pointerLeft(PlotWindow& window)
{
    showReadout(window, std::string());
}

void StatusReport::progress(PlotWindow& window, LONG percent)
{
    WinSetStatusProgress(window.frameWindow, percent);
}

void StatusReport::calculationEnded(PlotWindow& window)
{
    WinSetStatusProgress(window.frameWindow, STATUS_NO_PROGRESS);
    // A picture computed anew under a resting pointer (a zoom in place) has
    // new units, so the readout of the pel there is made again.
    POINTL point{0, 0};
    if (pointerOverClient(window, point))
        pointerMoved(window, MPFROM2SHORT(point.x, point.y));
}

void StatusReport::windowClosing(PlotWindow& window)
{
    showReadout(window, std::string());
    WinSetStatusProgress(window.frameWindow, STATUS_NO_PROGRESS);
}
