/*
 * Handles the messages of a plot's client window, from attaching its plot object to closing.
 * UM_ATTACH fills the view, stores the object in the window and posts the start of the
 * calculation; until then the handlers find no object and do little or nothing. When a calculation
 * ends, the window sends itself a size message, which fits the frame and scroll bars to the
 * picture, and then repaints. The view carries the scroll state between messages: positions in
 * pels say what to paint, and fractions of the range let a position survive a change of size.
 */
#include "plot/PlotClientWindow.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/dos/DosApi.h"
#include "platform/gpi/GpiApi.h"
#include "platform/win/WinApi.h"
#include "plot/PictureExport.h"
#include "plot/PlotWindow.h"
#include "plot/UserMessages.h"
#include "plot/PlotHost.h"
#include "plot/StatusReport.h"

namespace {

// Window word 0 holds the object that attach stores there. It is null for messages that arrive
// earlier, so callers must test the result.
PlotWindow* objectOf(HWND hwnd)
{
    return static_cast<PlotWindow*>(WinQueryWindowPtr(hwnd, 0));
}

// A live picture may be shown before its calculation has finished.
bool showable(const PlotWindow& window)
{
    return window.picture && (window.picture->finished == 1 || window.picture->live == 1);
}

SIZEL clientSize(HWND client)
{
    RECTL rect{0, 0, 0, 0};
    WinQueryWindowRect(client, &rect);
    return SIZEL{rect.xRight - rect.xLeft, rect.yTop - rect.yBottom};
}

// Detaches or attaches one scroll bar so that it exists exactly while the
// client is smaller than the picture on that axis; true when it changed.
bool fitBar(PlotView& view, bool horizontal, LONG client, LONG picture, ULONG& frameFlags)
{
    // An unused bar is not destroyed but parked under the object window, so its handle stays good
    // for showing it again.
    HWND bar = horizontal ? view.horzScrollBar : view.vertScrollBar;
    std::int32_t& shown = horizontal ? view.horzBarShown : view.vertBarShown;
    std::atomic<std::int32_t>& pos = horizontal ? view.horzPos : view.vertPos;
    if (client < picture && shown != 1) {
        WinSetParent(bar, view.frameWindow, FALSE);
        shown = 1;
        return true;
    }
    if (client == picture && shown == 1) {
        WinSetParent(bar, HWND_OBJECT, FALSE);
        shown = 0;
        // Painting uses the position even without a bar, so it must return to the picture's edge
        // here.
        pos = 0;
        frameFlags &= ~(horizontal ? FCF_HORZSCROLL : FCF_VERTSCROLL);
        return true;
    }
    return false;
}

void setBar(HWND bar, std::atomic<std::int32_t>& pos, float fraction, LONG picture, LONG client)
{
    // The position is rebuilt from the stored fraction, so a resized window keeps its relative
    // place. With a picture of 800, a client of 600 and a fraction of 0.5, the range is 200 and
    // the position 100.
    LONG range = picture - client;
    pos = static_cast<std::int32_t>(fraction * static_cast<float>(range));
    WinSendMsg(bar, SBM_SETSCROLLBAR, MPFROMSHORT(pos.load()), MPFROM2SHORT(0, range));
    // The thumb shows the visible share on a scale of 255: 600 of 800 gives 191. The division
    // needs a picture size other than zero, which updateScrollBars checks beforehand.
    LONG thumb = static_cast<LONG>(static_cast<float>(client) / static_cast<float>(picture) * 255.0f);
    WinSendMsg(bar, SBM_SETTHUMBSIZE, MPFROM2SHORT(std::min<LONG>(thumb, 255), 255), nullptr);
}

// The rulers of an ended calculation, which may read its last values. A
// calculation may post its end just before it sets its flags: until they
// are set, the window comes back for them a moment later, a few times at
// most and only while the ended job is still the window's (ATTEMPT counts
// the times it came back).
void publishEndRulers(HWND hwnd, PlotWindow& window, const void* ended, ULONG attempt)
{
    constexpr ULONG kMostAttempts = 50;
    // A message left over from an earlier job is dropped here. The pointer is only compared, not
    // followed, so it may belong to a job that is gone.
    if (window.job != ended)
        return;
    if (window.job && window.picture && window.picture->finished != 1) {
        // Posting instead of looping lets other messages through between tries. Attempts 0 to 49
        // post again and attempt 50 gives up.
        if (attempt < kMostAttempts) {
            DosSleep(1);
            WinPostMsg(hwnd, UM_ENDRULERS, MPFROMP(ended), MPFROMLONG(attempt + 1));
        }
        return;
    }
    window.publishRulers(PlotWindow::RulerRefresh::Always);
}

}  // namespace

// The object pointer is fetched afresh for each message and may be null. Copy and save return the
// exporter's 1 or 0 to the sender.
MRESULT PlotClientWindow::proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    PlotWindow* window = objectOf(hwnd);
    switch (msg) {
    case WM_CREATE:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_SIZE:
        // The second parameter carries the new client size, width in the low half and height in
        // the high half.
        if (window && showable(*window))
            fitToPicture(*window, SHORT1FROMMP(mp2), SHORT2FROMMP(mp2));
        return nullptr;
    case WM_PAINT:
        paint(hwnd, window);
        return nullptr;
    case WM_CLOSE:
        // Before attach there is no calculation or presentation space to wind up, so default
        // handling is enough.
        if (!window)
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
        close(hwnd, window);
        return nullptr;
    case WM_VSCROLL:
    case WM_HSCROLL:
        if (!window)
            return nullptr;
        return scroll(*window, msg == WM_HSCROLL, mp2);
    case WM_ERASEBACKGROUND:
        return MRFROMLONG(TRUE);
    case WM_MOUSEMOVE:
        if (window)
            StatusReport::pointerMoved(*window, mp1);
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WMP_POINTERLEAVE:
        if (window)
            StatusReport::pointerLeft(*window);
        return nullptr;
    case WM_BUTTON1DBLCLK:
        if (window && window->picture)
            window->onDoubleClick(mp1, mp2);
        return nullptr;
    case WM_CONTEXTMENU:
        if (window)
            window->showPopupMenu(mp1, mp2);
        return nullptr;
    case WMP_WHEEL:
        if (window && window->picture)
            window->onWheel(mp1, mp2);
        return nullptr;
    case UM_CALCDONE:
        if (window) {
            window->updatePopupMenu();
            // Puts the plain title back in place of the progress text.
            WinSetWindowText(window->frameWindow, window->title);
            StatusReport::calculationEnded(*window);
            // This is sent, not posted, so frame and bars are already fitted when the repaint is
            // requested.
            resendSize(hwnd);
            // A window that already fits its picture shows no bars and is not
            // invalidated by the fit; a picture recomputed in place still has
            // to replace the one shown.
            WinInvalidateRect(hwnd, nullptr, FALSE);
            publishEndRulers(hwnd, *window, window->job, 0);
        }
        return nullptr;
    case UM_ENDRULERS:
        if (window)
            publishEndRulers(hwnd, *window, PVOIDFROMMP(mp1), LONGFROMMP(mp2));
        return nullptr;
    case UM_STARTCALC:
        if (window)
            window->startCalculation();
        return nullptr;
    case UM_ATTACH:
        attach(hwnd, static_cast<PlotWindow*>(PVOIDFROMMP(mp1)));
        return nullptr;
    case UM_QUITLOOP:
        if (window && !WinPostMsg(hwnd, WM_QUIT, nullptr, nullptr))
            DosBeep(60, 100);
        return nullptr;
    case UM_PROGRESS:
        return progress(window, LONGFROMMP(mp1));
    case UM_COPY:
        if (window && window->picture->finished == 1)
            return MRFROMLONG(copyPictureToClipboard(*window));
        return nullptr;
    case UM_FITWINDOW:
        // Only a live picture is refitted on this message; a finished one was fitted when its
        // calculation ended.
        if (window && window->picture->live == 1)
            resendSize(hwnd);
        return nullptr;
    case UM_SAVE:
        if (window && window->picture->finished == 1)
            return MRFROMLONG(savePictureAsBmp(*window));
        return nullptr;
    default:
        // A nonzero result means the object has dealt with the message, so default processing is
        // skipped.
        if (window && window->handleMessage(hwnd, msg, mp1, mp2) != 0)
            return nullptr;
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

// Gives the window its device context and presentation space, fills the
// view, stores the object and posts the start of the calculation.
void PlotClientWindow::attach(HWND hwnd, PlotWindow* window)
{
    if (!window)
        return;
    PlotView& view = *window->view;
    view.deviceContext = WinOpenWindowDC(hwnd);
    SIZEL size{0, 0};
    view.presentationSpace =
        GpiCreatePS(plotHost().anchorBlock(), view.deviceContext, &size, PU_PELS | GPIF_LONG | GPIT_NORMAL | GPIA_ASSOC);
    view.clientWindow = hwnd;
    view.frameWindow = WinQueryWindow(hwnd, QW_PARENT);
    view.horzScrollBar = WinWindowFromID(view.frameWindow, FID_HORZSCROLL);
    view.vertScrollBar = WinWindowFromID(view.frameWindow, FID_VERTSCROLL);
    // Marking both bars as shown lets fitBar detach them later, since it parks only a bar that is
    // marked so.
    view.horzBarShown = 1;
    view.vertBarShown = 1;
    view.horzPos = 0;
    view.vertPos = 0;
    // Stored only after the view is filled, so a handler that finds the object also finds its
    // window handles.
    WinSetWindowPtr(hwnd, 0, window);
    window->resetScrollBars();
    // Posted, so that attach returns before the calculation starts.
    WinPostMsg(hwnd, UM_STARTCALC, nullptr, nullptr);
}

// Draws the visible part of the picture, scrolled, at the client's origin.
void PlotClientWindow::paint(HWND hwnd, PlotWindow* window)
{
    // Rulers are published even when there is no picture to draw yet.
    if (window)
        window->publishRulers();
    if (!window || !window->picture || !window->view || !showable(*window)) {
        // The begin and end pair is needed even with nothing to draw: it validates the update
        // region, without which WM_PAINT would keep coming.
        HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
        WinEndPaint(hps);
        return;
    }
    PlotView& view = *window->view;
    PlotPicture& picture = *window->picture;
    HPS hps = WinBeginPaint(hwnd, view.presentationSpace, nullptr);
    SIZEL client = clientSize(hwnd);
    LONG w = picture.width;
    LONG h = picture.height;
    // With a position of 100, a client of 600 and a width of 800, columns 100 to 700 are drawn.
    // The minimum keeps the rectangle inside the bitmap. Vertical positions count up from the
    // picture's bottom row.
    RECTL source{view.horzPos, view.vertPos, std::min(view.horzPos + client.cx, w), std::min(view.vertPos + client.cy, h)};
    POINTL origin{0, 0};
    // The two colours apply to a one-bit bitmap: set bits, the drawn pels, come out black on
    // white.
    if (!WinDrawBitmap(hps, picture.bitmap, &source, &origin, CLR_BLACK, CLR_WHITE, DBM_NORMAL))
        WinMessageBox(HWND_DESKTOP, hwnd, "WinDrawBitmap", "ERROR", 0, MB_ENTER);
    WinValidateRect(hwnd, nullptr, FALSE);
    WinEndPaint(hps);
}

MRESULT PlotClientWindow::progress(PlotWindow* window, ULONG percent)
{
    // A progress message that arrives after the end must not overwrite the restored title. The
    // percentage is unsigned, so this one test also turns away negative values.
    if (!window || window->picture->finished == 1 || percent > 100)
        return nullptr;
    std::string text = std::string(window->title) + " " + std::to_string(percent) + " %";
    // Cutting removes the end of the text, so a very long title loses its percentage first.
    if (text.size() > 99)
        text.resize(99);
    WinSetWindowText(window->frameWindow, text.c_str());
    StatusReport::progress(*window, static_cast<LONG>(percent));
    return MRFROMLONG(1);
}

void PlotClientWindow::close(HWND hwnd, PlotWindow* window)
{
    // The calculation is stopped before the presentation space is released. The window itself is
    // not destroyed here; WM_QUIT is posted to the frame's queue to end its message loop.
    window->stopCalculation();
    StatusReport::windowClosing(*window);
    window->releasePresentationSpace();
    if (!WinPostMsg(window->view->frameWindow, WM_QUIT, nullptr, nullptr))
        DosBeep(60, 100);
}

void PlotClientWindow::resendSize(HWND hwnd)
{
    SIZEL size = clientSize(hwnd);
    // Old and new size are the same on purpose: the message serves only to run the fitting again,
    // and it has been handled when this returns.
    WinSendMsg(hwnd, WM_SIZE, MPFROM2SHORT(size.cx, size.cy), MPFROM2SHORT(size.cx, size.cy));
}

void PlotClientWindow::fitToPicture(PlotWindow& window, LONG cx, LONG cy)
{
    PlotView& view = *window.view;
    LONG w = window.picture->width;
    LONG h = window.picture->height;
    // While the client exceeds the picture on either axis, only the window size is changed, and
    // the bars wait for a size message in which neither side is too large. A client of 900 by 500
    // on a picture of 800 by 600 aims at 800 by 500.
    if (cx > w || cy > h) {
        RECTL rect{0, 0, std::min(cx, w), std::min(cy, h)};
        WinCalcFrameRect(view.frameWindow, &rect, TRUE);
        WinSetWindowPos(view.frameWindow, NULLHANDLE, 0, 0, rect.xRight - rect.xLeft, rect.yTop - rect.yBottom,
                        SWP_SIZE);
        return;
    }
    ULONG flags = PLOT_FRAME_FLAGS;
    bool changed = fitBar(view, true, cx, w, flags);
    // The call stands before the || so that the vertical bar is fitted even when the horizontal
    // one has already changed.
    changed = fitBar(view, false, cy, h, flags) || changed;
    // The frame lays out its controls again only on this message, so a changed parent alone would
    // not place the bar properly.
    if (changed)
        WinSendMsg(view.frameWindow, WM_UPDATEFRAME, MPFROMLONG(flags), nullptr);
    if (view.horzBarShown == 1 || view.vertBarShown == 1) {
        updateScrollBars(window);
        WinInvalidateRect(view.clientWindow, nullptr, FALSE);
    }
}

void PlotClientWindow::updateScrollBars(PlotWindow& window)
{
    if (!window.view || !window.picture)
        return;
    LONG w = window.picture->width;
    LONG h = window.picture->height;
    // Guards the thumb calculation in setBar against dividing by zero.
    if (w == 0 || h == 0)
        return;
    PlotView& view = *window.view;
    SIZEL client = clientSize(view.clientWindow);
    if (view.horzBarShown == 1)
        setBar(view.horzScrollBar, view.horzPos, view.horzFraction, w, client.cx);
    if (view.vertBarShown == 1)
        setBar(view.vertScrollBar, view.vertPos, view.vertFraction, h, client.cy);
}

// Computes the new position from the command, moves the bar if needed, then stores the fraction
// and repaints. A step that is already at its limit returns null without repainting. The BY
// commands return the distance really moved, so a caller can tell how far the picture went.
MRESULT PlotClientWindow::scroll(PlotWindow& window, bool horizontal, MPARAM mp2)
{
    PlotView& view = *window.view;
    USHORT command = SHORT2FROMMP(mp2);
    LONG amount = SHORT1FROMMP(mp2);
    SIZEL client = clientSize(view.clientWindow);
    LONG page = horizontal ? client.cx : client.cy;
    LONG range = (horizontal ? window.picture->width.load() : window.picture->height.load()) - page;
    std::atomic<std::int32_t>& pos = horizontal ? view.horzPos : view.vertPos;
    USHORT forwardBy = horizontal ? SCROLL_RIGHT_BY : SCROLL_DOWN_BY;
    USHORT backBy = horizontal ? SCROLL_LEFT_BY : SCROLL_UP_BY;
    LONG old = pos;
    LONG result = 1;
    bool moveBar = true;
    // The left and right codes have the same values as the up and down ones, so these tests serve
    // both bars.
    if (command == SB_LINELEFT) {
        if (pos < 1)
            return nullptr;
        pos -= 1;
    } else if (command == SB_LINERIGHT) {
        if (pos >= range)
            return nullptr;
        pos += 1;
    } else if (command == SB_PAGELEFT) {
        if (pos <= 0)
            return nullptr;
        pos = std::max<LONG>(pos - page, 0);
    } else if (command == SB_PAGERIGHT) {
        if (pos >= range)
            return nullptr;
        pos = std::min<LONG>(pos + page, range);
    } else if (command == SB_SLIDERTRACK || command == SB_SLIDERPOSITION) {
        // The bar already stands where the user dragged it, so only the view's position follows.
        pos = static_cast<SHORT>(amount);
        moveBar = false;
    } else if (command == SB_ENDSCROLL) {
        return nullptr;
    } else if (command == backBy) {
        if (pos <= 0)
            return nullptr;
        pos = std::max<LONG>(pos - amount, 0);
        result = old - pos;
    } else if (command == forwardBy) {
        if (pos >= range)
            return nullptr;
        // At position 190 in a range of 200, a request for 30 stops at 200 and reports 10.
        pos = std::min<LONG>(pos + amount, range);
        result = pos - old;
    } else {
        // Any other command leaves the position alone but still refreshes the fraction and the
        // window, and returns 1.
        moveBar = false;
    }
    if (moveBar)
        WinSendMsg(horizontal ? view.horzScrollBar : view.vertScrollBar, SBM_SETPOS, MPFROMSHORT(pos.load()), nullptr);
    // A picture no larger than the client has no range; its fraction stays 0.
    float fraction = range > 0 ? static_cast<float>(pos) / static_cast<float>(range) : 0.0f;
    (horizontal ? view.horzFraction : view.vertFraction) = std::min(fraction, 1.0f);
    WinInvalidateRect(view.clientWindow, nullptr, FALSE);
    return MRFROMLONG(result);
}
