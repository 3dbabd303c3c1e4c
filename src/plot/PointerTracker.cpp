#include "plot/PointerTracker.h"

#include "platform/dos/DosApi.h"
#include "platform/gpi/GpiApi.h"
#include "platform/win/WinApi.h"
#include "plot/PlotHost.h"
#include "plot/PlotWindow.h"
#include "plot/StatusReport.h"
#include "plot/UserMessages.h"

namespace {

// The line attributes that setMarkerBundle changes; drawStep saves and restores by the same mask,
// so an attribute added to the bundle belongs here too.
constexpr ULONG MARKER_MASK = LBB_COLOR | LBB_MIX_MODE | LBB_WIDTH | LBB_TYPE;
constexpr LONG EDGE_MARGIN = 10;
constexpr USHORT SCROLL_STEP = 10;

// (-1, -1) stands for no point: hideMarker stores it once the marker is gone, and run rejects a
// selection while pointer_ holds it.
bool isNone(POINTL p)
{
    return p.x == -1 && p.y == -1;
}

bool samePoint(POINTL a, POINTL b)
{
    return a.x == b.x && a.y == b.y;
}

SIZEL clientSize(HWND client)
{
    RECTL rect{};
    WinQueryWindowRect(client, &rect);
    return SIZEL{rect.xRight - rect.xLeft, rect.yTop - rect.yBottom};
}

} // namespace

PointerTracker::PointerTracker(PlotWindow& window, TrackShape shape)
    : window_(window), shape_(shape), client_(window.view->clientWindow), ps_(window.view->presentationSpace)
{
}

bool PointerTracker::run(MPARAM start)
{
    if (!startsOnPicture(start))
        return false;
    // Box and Range keep the marker attributes for the whole run; Column sets them anew for each
    // drawing step.
    if (shape_ != TrackShape::Column)
        setMarkerBundle();
    WinSetSysModalWindow(HWND_DESKTOP, client_);
    if (shape_ != TrackShape::Box)
        height_ = clientSize(client_).cy;
    Outcome outcome = loop();
    // Runs before the outcome is looked at, so a cancelled run also loses its marker and its
    // system-modal state.
    finish();
    if (outcome == Outcome::Cancelled || isNone(pointer_))
        return false;
    // Window to picture coordinates: pointer (50, 20) at scroll position (100, 30) is picture
    // point (150, 50).
    confirmed_ = POINTL{pointer_.x + window_.view->horzPos, pointer_.y + window_.view->vertPos};
    return true;
}

bool PointerTracker::startsOnPicture(MPARAM start)
{
    LONG ax = SHORT1FROMMP(start);
    LONG ay = SHORT2FROMMP(start);
    const PlotView& view = *window_.view;
    // With a picture 300 wide scrolled to 100, x = 199 is the last column accepted: 199 + 100 + 1
    // = 300. At x = 200 the start is refused.
    if (ax + view.horzPos + 1 > window_.picture->width || ay + view.vertPos + 1 > window_.picture->height)
        return false;
    anchor_ = POINTL{ax + view.horzPos, ay + view.vertPos};
    return true;
}

// Waits for each message of the client instead of polling, so a resting
// pointer costs no processor time; every other message of the client is
// dropped. A dropped paint is validated (it would come back at once) and
// made up for when the tracker ends.
PointerTracker::Outcome PointerTracker::loop()
{
    QMSG message{};
    HAB hab = plotHost().anchorBlock();
    for (;;) {
        if (!WinGetMsg(hab, &message, client_, 0, 0) && message.msg == WM_QUIT)
            return Outcome::Cancelled;
        switch (message.msg) {
        case WM_CHAR:
            if (SHORT2FROMMP(message.mp2) == VK_ESC)
                return Outcome::Cancelled;
            break;
        case WM_BUTTON1CLICK:
            takeClickPoint(message.mp1);
            return Outcome::Confirmed;
        case WM_MOUSEMOVE:
            onMove(POINTL{SHORT1FROMMP(message.mp1), SHORT2FROMMP(message.mp1)});
            break;
        case WMP_POINTERLEAVE:
            StatusReport::pointerLeft(window_);
            break;
        case WM_PAINT:
            WinValidateRect(client_, nullptr, FALSE);
            paintOwed_ = true;
            break;
        default:
            break;
        }
    }
}

// The status line follows the pointer as it does when no tracker runs: the
// readout of the pel under it, after any edge scrolling.
void PointerTracker::onMove(POINTL position)
{
    if (samePoint(position, pointer_))
        return;
    pointer_ = position;
    if (!overClient()) {
        StatusReport::pointerLeft(window_);
        return;
    }
    hideMarker();
    scrollAtEdges();
    showMarker();
    StatusReport::pointerMoved(window_, MPFROM2SHORT(pointer_.x, pointer_.y));
}

// A click is where the pointer is: the move that took it there may have
// gone to a window that was still under it (the chooser closing when the
// tracker starts), or may not have been handled yet. The click's own
// point then stands for the last move, in the status line too.
void PointerTracker::takeClickPoint(MPARAM mp1)
{
    POINTL at{SHORT1FROMMP(mp1), SHORT2FROMMP(mp1)};
    if (samePoint(at, pointer_) || !overClient())
        return;
    pointer_ = at;
    StatusReport::pointerMoved(window_, mp1);
}

bool PointerTracker::overClient() const
{
    POINTL screen = pointerPos();
    return WinWindowFromPoint(HWND_DESKTOP, &screen, TRUE) == client_;
}

void PointerTracker::scrollAtEdges()
{
    // Window y counts from the bottom, so small values are at the lower edge. In a client 200
    // high, y = 9 and y = 191 scroll, y = 10 and y = 190 do not. Near a corner both axes can
    // scroll in turn.
    if (pointer_.y < EDGE_MARGIN)
        scrollEdge(WM_VSCROLL, SCROLL_UP_BY, Axis::Y);
    if (clientSize(client_).cy - pointer_.y < EDGE_MARGIN)
        scrollEdge(WM_VSCROLL, SCROLL_DOWN_BY, Axis::Y);
    if (pointer_.x < EDGE_MARGIN)
        scrollEdge(WM_HSCROLL, SCROLL_LEFT_BY, Axis::X);
    if (clientSize(client_).cx - pointer_.x < EDGE_MARGIN)
        scrollEdge(WM_HSCROLL, SCROLL_RIGHT_BY, Axis::X);
}

// Each step flashes the marker at the new scroll position and reads the
// pointer between drawing and removing it; a pointer that moved along the
// axis ends the scrolling.
void PointerTracker::scrollEdge(ULONG msg, USHORT command, Axis axis)
{
    POINTL before = pointerPos();
    for (;;) {
        // A result of 0 from the client ends the scrolling.
        if (LONGFROMMR(WinSendMsg(client_, msg, nullptr, MPFROM2SHORT(SCROLL_STEP, command))) == 0)
            return;
        POINTL after{};
        drawStep([&] {
            drawMarker(pointer_, window_.view->horzPos, window_.view->vertPos);
            after = pointerPos();
            drawMarker(pointer_, window_.view->horzPos, window_.view->vertPos);
        });
        if (axis == Axis::X ? after.x != before.x : after.y != before.y)
            return;
        before = after;
    }
}

void PointerTracker::finish()
{
    hideMarker();
    WinSetSysModalWindow(HWND_DESKTOP, NULLHANDLE);
    // Column repaints the client after each run, the other shapes only if loop dropped a paint.
    if (shape_ == TrackShape::Column || paintOwed_)
        WinInvalidateRect(client_, nullptr, TRUE);
}

template <typename Draw>
void PointerTracker::drawStep(Draw draw)
{
    if (shape_ != TrackShape::Column) {
        draw();
        return;
    }
    // The critical section stops the other threads of the process, so a calculation drawing into
    // this window cannot pick up the red XOR line before the saved attributes are back.
    DosEnterCritSec();
    LINEBUNDLE saved{};
    GpiQueryAttrs(ps_, PRIM_LINE, MARKER_MASK, &saved);
    setMarkerBundle();
    draw();
    GpiSetAttrs(ps_, PRIM_LINE, MARKER_MASK, 0, &saved);
    DosExitCritSec();
    DosSleep(5);
}

void PointerTracker::drawMarker(POINTL p, LONG horzPos, LONG vertPos)
{
    // The anchor is fixed to the picture and is converted to window coordinates for the given
    // scroll position; p already is a window position.
    POINTL anchor{anchor_.x - horzPos, anchor_.y - vertPos};
    switch (shape_) {
    case TrackShape::Box:
        GpiMove(ps_, &anchor);
        GpiBox(ps_, DRO_OUTLINE, &p, 0, 0);
        break;
    case TrackShape::Range: {
        POINTL top{anchor.x, height_};
        POINTL bottom{anchor.x, 0};
        GpiMove(ps_, &bottom);
        GpiLine(ps_, &top);
    }
        [[fallthrough]];
    case TrackShape::Column: {
        POINTL bottom{p.x, 0};
        POINTL top{p.x, height_};
        GpiMove(ps_, &bottom);
        GpiLine(ps_, &top);
        break;
    }
    }
}

void PointerTracker::showMarker()
{
    LONG horz = window_.view->horzPos;
    LONG vert = window_.view->vertPos;
    drawStep([&] { drawMarker(pointer_, horz, vert); });
    // The scroll position is kept with the point, because hideMarker must repeat exactly this
    // drawing even if the view has scrolled since.
    shown_ = pointer_;
    shownHorz_ = horz;
    shownVert_ = vert;
}

void PointerTracker::hideMarker()
{
    if (isNone(shown_))
        return;
    drawStep([&] { drawMarker(shown_, shownHorz_, shownVert_); });
    shown_ = POINTL{-1, -1};
}

void PointerTracker::setMarkerBundle()
{
    LINEBUNDLE bundle{};
    bundle.lColor = CLR_RED;
    bundle.usMixMode = FM_XOR;
    bundle.fxWidth = LINEWIDTH_NORMAL;
    bundle.usType = LINETYPE_SOLID;
    GpiSetAttrs(ps_, PRIM_LINE, MARKER_MASK, 0, &bundle);
}

POINTL PointerTracker::pointerPos() const
{
    POINTL screen{};
    WinQueryPointerPos(HWND_DESKTOP, &screen);
    return screen;
}
