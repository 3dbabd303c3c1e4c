/*
 * Builds and tears down a plot window in its own thread, and gives derived windows default
 * operations, pointer selections and rulers. Construction goes from message queue to window class
 * to frame; a failing step undoes what exists and leaves constructionFailed at 1. Derived
 * constructors then use attachAndShow, and runPlotMessageLoop dispatches messages until quit. The
 * destructor releases menu, frame and queue in that order, then the view and picture.
 */
#include "plot/PlotWindow.h"

#include <algorithm>
#include <cstring>

#include "platform/base/ReleaseRetry.h"
#include "platform/dos/DosApi.h"
#include "platform/gpi/GpiApi.h"
#include "platform/win/FrameRulers.h"
#include "platform/win/WinApi.h"
#include "plot/PlotClientWindow.h"
#include "plot/UserMessages.h"
#include "plot/PlotHost.h"
#include "plot/PointerTracker.h"

PlotWindow::PlotWindow()
{
    // Remains 1 on every early return below. The destructor then skips menu, frame and queue,
    // which the failing step has already cleaned up.
    constructionFailed = 1;
    view = new PlotView();
    picture = new PlotPicture();
    // The picture gets the address of the view member, not the view itself, so the link is valid
    // only while this window object exists.
    picture->viewLink = &view;
    HAB hab = plotHost().anchorBlock();
    // Presentation Manager needs a message queue in the thread before it can create windows, so
    // this precedes createFrame.
    messageQueue = WinCreateMsgQueue(hab, 25);
    if (!messageQueue)
        return;
    // The flag lives in the shared host: one registration serves every later plot window.
    if (plotHost().classRegistered == 0) {
        if (!WinRegisterClass(hab, PLOT_CLIENT_CLASS, PlotClientWindow::proc,
                              CS_MOVENOTIFY | CS_SIZEREDRAW | CS_SYNCPAINT | CS_CLIPCHILDREN, 4)) {
            destroyQueue();
            return;
        }
        plotHost().classRegistered = 1;
    }
    if (!createFrame())
        return;
    constructionFailed = 0;
}

// Creates the frame inside the main window and places it with 200 x 200
// pixels: at (100, 100), or where the host cascades it beside the frames
// already open; on failure destroys what exists.
bool PlotWindow::createFrame()
{
    ULONG flags = PLOT_FRAME_FLAGS;
    frameWindow = WinCreateStdWindow(plotHost().mainClient(), 0, &flags, PLOT_CLIENT_CLASS, "Untitled",
                                     WS_SYNCPAINT, NULLHANDLE, 0, &clientWindow);
    if (!frameWindow) {
        destroyQueue();
        return false;
    }
    POINTL at{100, 100};
    if (plotHost().newFramePosition)
        at = plotHost().newFramePosition(frameWindow, 200, 200);
    if (!WinSetWindowPos(frameWindow, HWND_TOP, at.x, at.y, 200, 200,
                         SWP_SIZE | SWP_MOVE | SWP_ZORDER | SWP_SHOW | SWP_ACTIVATE)) {
        destroyFrame();
        destroyQueue();
        DosBeep(60, 100);
        return false;
    }
    return true;
}

PlotWindow::~PlotWindow()
{
    // A window whose start was cancelled never saw WM_CLOSE, which releases
    // the view's presentation space otherwise.
    releasePresentationSpace();
    if (constructionFailed == 0) {
        destroyPopupMenu();
        destroyFrame();
        destroyQueue();
    }
    delete view;
    delete picture;
}

void PlotWindow::releasePresentationSpace()
{
    if (!view->presentationSpace)
        return;
    releaseRetrying([ps = view->presentationSpace] { return GpiDestroyPS(ps) == TRUE; });
    view->presentationSpace = NULLHANDLE;
}

// The popup menu belongs to the window; it goes before the queue, so that
// it does not depend on the queue's release taking it along.
void PlotWindow::destroyPopupMenu()
{
    if (!popupMenu)
        return;
    releaseRetrying([menu = popupMenu] { return WinDestroyWindow(menu) == TRUE; });
    popupMenu = NULLHANDLE;
}

void PlotWindow::destroyFrame()
{
    releaseRetrying([frame = frameWindow] { return WinDestroyWindow(frame) == TRUE; });
    // The host is told after the frame's destruction, so the handle only identifies the window.
    // This also happens when placing a new frame fails, before windowOpened was called for it.
    if (plotHost().windowClosed)
        plotHost().windowClosed(frameWindow);
    frameWindow = NULLHANDLE;
    clientWindow = NULLHANDLE;
}

void PlotWindow::destroyQueue()
{
    releaseRetrying([queue = messageQueue] { return WinDestroyMsgQueue(queue) == TRUE; });
    messageQueue = NULLHANDLE;
}

int PlotWindow::startCalculation()
{
    return 1;
}

int PlotWindow::stopCalculation()
{
    return 1;
}

void PlotWindow::resetScrollBars()
{
    if (!view)
        return;
    // A thumb showing 1 unit of 1 leaves nothing to scroll.
    for (HWND bar : {view->horzScrollBar, view->vertScrollBar}) {
        WinSendMsg(bar, SBM_SETSCROLLBAR, MPFROMSHORT(1), MPFROM2SHORT(1, 1));
        WinSendMsg(bar, SBM_SETTHUMBSIZE, MPFROM2SHORT(1, 1), nullptr);
    }
}

int PlotWindow::onDoubleClick(MPARAM, MPARAM)
{
    return 1;
}

int PlotWindow::showPopupMenu(MPARAM, MPARAM)
{
    return 1;
}

int PlotWindow::updatePopupMenu()
{
    return 1;
}

int PlotWindow::handleMessage(HWND, ULONG, MPARAM, MPARAM)
{
    return 0;
}

// Keeps only the pointer, so the record must outlive its use by the window. runPlotWindowThread
// calls this after construction; until then params is null.
void PlotWindow::setParameters(void* record)
{
    params = record;
}

std::string PlotWindow::readout(POINTL)
{
    return {};
}

bool PlotWindow::rulers(FrameRulers&)
{
    return false;
}

void PlotWindow::publishRulers(RulerRefresh refresh)
{
    if (!picture || !view)
        return;
    // The origin is set before the early return below, because scrolling moves it without changing
    // the job, the flag or the size.
    WinSetRulerOrigin(frameWindow, view->horzPos, view->vertPos);
    const std::int32_t finished = picture->finished;
    const SIZEL size{picture->width, picture->height};
    // rulersFinished_ starts at -1, which the flag's 0 or 1 does not match, so the first call
    // makes rulers even without a job.
    if (refresh == RulerRefresh::WhenChanged && job == rulersJob_ && finished == rulersFinished_ &&
        size.cx == rulersSize_.cx && size.cy == rulersSize_.cy)
        return;
    rulersJob_ = job;
    rulersFinished_ = finished;
    rulersSize_ = size;
    FrameRulers made;
    // With no job, or when rulers returns false, the frame gets null instead of rulers.
    WinSetRulers(frameWindow, job && rulers(made) ? &made : nullptr);
}

bool PlotWindow::trackBox(MPARAM start, BoxSelection& out)
{
    PointerTracker tracker(*this, TrackShape::Box);
    if (!tracker.run(start))
        return false;
    POINTL a = tracker.anchor();
    POINTL b = tracker.confirmed();
    // A box without width or height is no selection, and out stays untouched.
    if (a.x == b.x || a.y == b.y)
        return false;
    out.pictureRect = RECTL{0, 0, picture->width, picture->height};
    // The drag may go in any direction: anchor (120, 80) and end (40, 200) give left 40, bottom
    // 80, right 120, top 200. Both points include the scroll position, so the box is in picture
    // pels.
    out.selection = RECTL{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    return true;
}

bool PlotWindow::trackRange(MPARAM start, RangeSelection& out)
{
    PointerTracker tracker(*this, TrackShape::Range);
    if (!tracker.run(start))
        return false;
    LONG a = tracker.anchor().x;
    LONG b = tracker.confirmed().x;
    if (a == b)
        return false;
    // The ends are put in order: a drag from 300 back to 120 gives 120 and 300.
    out = RangeSelection{picture->width, std::min(a, b), std::max(a, b)};
    return true;
}

bool PlotWindow::trackColumn(MPARAM start, ColumnSelection& out)
{
    PointerTracker tracker(*this, TrackShape::Column);
    if (!tracker.run(start))
        return false;
    // One column needs no distance from the anchor, so a click at the starting point also counts.
    out = ColumnSelection{picture->width, tracker.confirmed().x};
    return true;
}

void PlotWindow::showTitle(const char* text)
{
    WinSetWindowText(frameWindow, text);
}

void PlotWindow::attachAndShow(const char* baseTitle, ULONG popupMenuId)
{
    // Longer titles are cut to 99 characters; the last byte keeps the zero from the member's
    // initializer and ends the text.
    std::strncpy(title, baseTitle, sizeof title - 1);
    // The window is marked as having no job before UM_ATTACH goes out, since WinSendMsg returns
    // only after the message was handled. Clearing these later would wipe out a job set during
    // attachment.
    noJob = 1;
    job = nullptr;
    WinSendMsg(frameWindow, UM_ATTACH, MPFROMP(this), nullptr);
    showTitle(title);
    // Id 0 means no menu, and PlotPopupMenu::show then does nothing.
    popupMenu = popupMenuId ? WinLoadMenu(HWND_DESKTOP, NULLHANDLE, popupMenuId) : NULLHANDLE;
    constructionFailed = 0;
    if (plotHost().windowOpened)
        plotHost().windowOpened(frameWindow, title);
}

void showOpenWindowFailure()
{
    WinMessageBox(HWND_DESKTOP, plotHost().mainFrame(), "Unable to open Window", "ERROR", 0, MB_ENTER);
}

void runPlotMessageLoop(PlotWindow& window)
{
    HAB hab = plotHost().anchorBlock();
    // WinGetMsg returns FALSE for WM_QUIT, which ends the loop. It reads the calling thread's
    // queue, so this must run in the thread that constructed the window.
    while (WinGetMsg(hab, &window.queueMessage, NULLHANDLE, 0, 0))
        WinDispatchMsg(hab, &window.queueMessage);
}
