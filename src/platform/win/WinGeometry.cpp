// Window positions and sizes, z-order, visibility, coordinate mapping.
#include <algorithm>

#include "platform/gpi/Surface.h"
#include "platform/base/CallEntry.h"
#include "platform/win/Desktop.h"
#include "platform/win/FrameWindow.h"
#include "platform/win/WinApi.h"
#include "platform/win/WindowOps.h"

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

Desktop& desk()
{
    return Desktop::instance();
}

// Moves a window within its parent's list of children, which runs from the topmost to the
// bottommost. The caller holds the lock. A window without a parent keeps its place.
void reorder(Window& window, HWND insertBehind)
{
    Window* parent = desk().find(window.parent);
    if (!parent)
        return;
    auto& list = parent->children;
    // Taken out first, so that the handle stands in the list once and insertBehind is looked up
    // without it. A window put behind itself is therefore not found and goes to the top, like one
    // behind a window that is no sibling.
    list.erase(std::remove(list.begin(), list.end(), window.handle), list.end());
    if (insertBehind == HWND_BOTTOM) {
        list.push_back(window.handle);
        return;
    }
    auto it = std::find(list.begin(), list.end(), insertBehind);
    if (insertBehind == HWND_TOP || it == list.end())
        list.insert(list.begin(), window.handle);
    else
        list.insert(it + 1, window.handle);
}

// The place for a frame being minimised: the first free one in the rows
// of icons along the bottom of its parent, left to right, rows upwards.
POINTL iconPlace(const Window& window, LONG iconCx, LONG iconCy)
{
    Window* parent = desk().find(window.parent);
    // Without a parent or a usable icon size there is no grid, and a size of 0 would divide by
    // zero below; the window stays where it is.
    if (!parent || iconCx <= 0 || iconCy <= 0)
        return POINTL{window.x, window.y};
    // At least one column, even when the parent is narrower than an icon; this also keeps the
    // divisor in the loop from being 0.
    LONG perRow = std::max<LONG>(parent->cx / iconCx, 1);
    auto taken = [&](POINTL place) {
        for (HWND sibling : parent->children) {
            Window* s = desk().find(sibling);
            // A place counts as taken only by a minimised sibling standing exactly on it; an icon
            // moved off the grid blocks nothing.
            if (s && s != &window && s->frame.minimized && s->x == place.x && s->y == place.y)
                return true;
        }
        return false;
    };
    // Ends because each sibling can take at most one place. With a parent 200 wide and icons of 40
    // by 40 a row holds 5, so i = 7 gives column 2 of row 1, at (80, 40).
    for (LONG i = 0;; ++i) {
        POINTL place{(i % perRow) * iconCx, (i / perRow) * iconCy};
        if (!taken(place))
            return place;
    }
}

// Applies minimise, maximise or restore to a frame's rectangle and state.
void applyMinMax(Window& window, ULONG flags)
{
    FrameState& state = window.frame;
    bool normal = !state.minimized && !state.maximized;
    // The rectangle is saved only from the normal state. A frame of 400 by 300 that is minimised,
    // then maximised, then restored comes back at 400 by 300, not at the icon's size.
    if ((flags & (SWP_MINIMIZE | SWP_MAXIMIZE)) && normal) {
        state.restoreX = window.x;
        state.restoreY = window.y;
        state.restoreCx = window.cx;
        state.restoreCy = window.cy;
    }
    if (flags & SWP_MINIMIZE) {
        // Tested before the flag is set below: a frame that is already an icon keeps its place
        // instead of being given a new one.
        if (!state.minimized) {
            POINTL place = iconPlace(window, desk().sysValue(SV_CXICON), desk().sysValue(SV_CYICON));
            window.x = place.x;
            window.y = place.y;
        }
        state.minimized = true;
        state.maximized = false;
        window.cx = desk().sysValue(SV_CXICON);
        window.cy = desk().sysValue(SV_CYICON);
    } else if (flags & SWP_MAXIMIZE) {
        // The parent's whole client, less the room the rulers take left of
        // the frame and below it (while that leaves the frame any room).
        Window* parent = desk().find(window.parent);
        state.maximized = true;
        state.minimized = false;
        window.x = 0;
        window.y = 0;
        if (parent) {
            const SIZEL room = state.rulerRoom;
            const bool fits = room.cx < parent->cx && room.cy < parent->cy;
            window.y = fits ? room.cy : 0;
            window.cx = parent->cx - (fits ? room.cx : 0);
            window.cy = parent->cy - (fits ? room.cy : 0);
        }
    } else if ((flags & SWP_RESTORE) && !normal) {
        // Reached only when neither minimise nor maximise was asked for, and not for a normal
        // frame, whose saved rectangle may be stale or never set.
        state.minimized = false;
        state.maximized = false;
        window.x = state.restoreX;
        window.y = state.restoreY;
        window.cx = state.restoreCx;
        window.cy = state.restoreCy;
    }
    // The style bits repeat the two state flags, so they are brought into line after each of the
    // branches above.
    if (state.minimized)
        window.style |= WS_MINIMIZED;
    else
        window.style &= ~WS_MINIMIZED;
    if (state.maximized)
        window.style |= WS_MAXIMIZED;
    else
        window.style &= ~WS_MAXIMIZED;
}

// Gives the surfaces of resized windows their new size. The lock is held just for the lookup; the
// shared pointer keeps the surface alive during the resize even if the window goes away. Windows
// that are gone or have no surface are passed over.
void resizeSurfaces(const std::vector<SizeChange>& changes)
{
    for (const SizeChange& change : changes) {
        std::shared_ptr<Surface> surface;
        {
            Guard guard(desk().lock());
            if (Window* w = desk().find(change.hwnd))
                surface = w->surface;
        }
        if (surface)
            surface->resize(change.newCx, change.newCy);
    }
}

// The deepest visible window under a point given in `window`'s coordinates.
HWND windowAt(Window& window, POINTL point, bool children)
{
    if (!children)
        return window.handle;
    for (HWND child : window.children) {
        Window* c = desk().find(child);
        if (!c || !(c->style & WS_VISIBLE))
            continue;
        // Child positions are relative to the parent, so each level subtracts its own. For a child
        // at (30, 10) the point (50, 40) becomes (20, 30). The list runs from the top, so the
        // first hit is the one in front.
        POINTL inner{point.x - c->x, point.y - c->y};
        if (inner.x >= 0 && inner.y >= 0 && inner.x < c->cx && inner.y < c->cy)
            return windowAt(*c, inner, true);
    }
    return window.handle;
}

// A frame that SWP_ACTIVATE shows takes the focus with its activation.
bool activatesWithFocus(HWND hwnd)
{
    Guard guard(desk().lock());
    Window* window = desk().find(hwnd);
    return window && window->className == WC_FRAME && (window->style & WS_VISIBLE);
}

}  // namespace

namespace winops {

// Changes state, rectangle, z-order and visibility in one step under the lock, then activates,
// sends the size messages, sets the focus and repaints after releasing it. Returns false for an
// unknown window and for the desktop itself.
bool setWindowPos(HWND hwnd, HWND insertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG flags)
{
    std::vector<SizeChange> changes;
    bool shown = false;
    {
        Guard guard(desk().lock());
        Window* window = desk().find(hwnd);
        if (!window || hwnd == HWND_DESKTOP)
            return false;
        LONG oldCx = window->cx;
        LONG oldCy = window->cy;
        bool wasVisible = window->style & WS_VISIBLE;
        bool minimizedBefore = window->frame.minimized;
        // Done before the move and size below, so a position or size given in the same call
        // overrides the one worked out here.
        if (flags & (SWP_MINIMIZE | SWP_MAXIMIZE | SWP_RESTORE))
            applyMinMax(*window, flags);
        if (flags & SWP_MOVE) {
            window->x = x;
            window->y = y;
        }
        if (flags & SWP_SIZE) {
            window->cx = std::max<LONG>(cx, 0);
            window->cy = std::max<LONG>(cy, 0);
        }
        if (flags & SWP_ZORDER)
            reorder(*window, insertBehind);
        if (flags & SWP_SHOW)
            window->style |= WS_VISIBLE;
        // Comes after SWP_SHOW, so hiding wins when both flags are given.
        if (flags & SWP_HIDE)
            window->style &= ~WS_VISIBLE;
        if (window->cx != oldCx || window->cy != oldCy)
            changes.push_back(SizeChange{hwnd, oldCx, oldCy, window->cx, window->cy});
        // A frame coming back from an icon is laid out even if its size is unchanged, since layout
        // is skipped while it is minimised.
        if (window->className == WC_FRAME && !window->frame.minimized &&
            (!changes.empty() || minimizedBefore))
            FrameWindow::layout(*window, changes);
        // True only for a change from hidden to visible, so showing a visible window again causes
        // no repaint.
        shown = !wasVisible && (window->style & WS_VISIBLE);
        if (flags & (SWP_MOVE | SWP_SIZE | SWP_MINIMIZE | SWP_MAXIMIZE | SWP_RESTORE))
            desk().notify(hwnd, DesktopChange::Geometry);
        if (flags & SWP_ZORDER)
            desk().notify(hwnd, DesktopChange::ZOrder);
        if (flags & (SWP_SHOW | SWP_HIDE))
            desk().notify(hwnd, DesktopChange::Visibility);
    }
    // From here on this function's guard is released, so the window procedures called below do not
    // run under it.
    if (flags & SWP_ACTIVATE)
        activate(hwnd);
    applySizeChanges(changes);
    // Looked up afresh, because the activation and the size messages run handlers that may have
    // hidden or destroyed the window.
    if ((flags & SWP_ACTIVATE) && activatesWithFocus(hwnd))
        focusActivated(hwnd);
    if (shown)
        invalidate(hwnd, nullptr, true);
    return true;
}

void applySizeChanges(const std::vector<SizeChange>& changes)
{
    // All surfaces are resized before the first WM_SIZE, so a handler that draws finds the new
    // size, in its own window and in the others of the list.
    resizeSurfaces(changes);
    for (const SizeChange& change : changes) {
        sendMessage(change.hwnd, WM_SIZE, MPFROM2SHORT(change.oldCx, change.oldCy),
                    MPFROM2SHORT(change.newCx, change.newCy));
        invalidate(change.hwnd, nullptr, false);
    }
}

}  // namespace winops

BOOL WinSetWindowPos(HWND hwnd, HWND insertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG flags)
{
    if (platformCallFails("WinSetWindowPos"))
        return FALSE;
    return winops::setWindowPos(hwnd, insertBehind, x, y, cx, cy, flags);
}

BOOL WinQueryWindowPos(HWND hwnd, SWP* swp)
{
    if (!swp)
        return FALSE;
    Guard guard(desk().lock());
    Window* window = desk().find(hwnd);
    if (!window)
        return FALSE;
    ULONG fl = 0;
    if (!(window->style & WS_VISIBLE))
        fl |= SWP_HIDE;
    else
        fl |= SWP_SHOW;
    if (window->frame.minimized)
        fl |= SWP_MINIMIZE;
    if (window->frame.maximized)
        fl |= SWP_MAXIMIZE;
    *swp = SWP{fl, window->cy, window->cx, window->y, window->x, NULLHANDLE, hwnd, 0, 0};
    return TRUE;
}

BOOL WinQueryWindowRect(HWND hwnd, RECTL* rect)
{
    if (platformCallFails("WinQueryWindowRect") || !rect)
        return FALSE;
    Guard guard(desk().lock());
    Window* window = desk().find(hwnd);
    if (!window)
        return FALSE;
    *rect = RECTL{0, 0, window->cx, window->cy};
    return TRUE;
}

BOOL WinShowWindow(HWND hwnd, BOOL show)
{
    if (platformCallFails("WinShowWindow"))
        return FALSE;
    // The zeros are not used: without SWP_MOVE, SWP_SIZE or SWP_ZORDER the position, size and
    // order stay as they are.
    return winops::setWindowPos(hwnd, NULLHANDLE, 0, 0, 0, 0, show ? SWP_SHOW : SWP_HIDE);
}

BOOL WinIsWindowVisible(HWND hwnd)
{
    Guard guard(desk().lock());
    Window* window = desk().find(hwnd);
    return window && winops::visibleChain(*window);
}

BOOL WinCalcFrameRect(HWND frame, RECTL* rect, BOOL isClient)
{
    if (platformCallFails("WinCalcFrameRect") || !rect)
        return FALSE;
    Guard guard(desk().lock());
    Window* window = desk().find(frame);
    if (!window || window->className != WC_FRAME)
        return FALSE;
    *rect = FrameWindow::calcRect(*window, *rect, isClient != FALSE);
    return TRUE;
}

BOOL WinMapWindowPoints(HWND from, HWND to, POINTL* points, LONG count)
{
    if (!points || count < 0)
        return FALSE;
    Guard guard(desk().lock());
    Window* source = desk().find(from);
    Window* target = desk().find(to);
    if (!source || !target)
        return FALSE;
    // Each point goes through screen coordinates. With origins (100, 50) and (30, 20) the point
    // (5, 5) becomes (75, 35). The points are changed in place, and none is touched when either
    // window is unknown.
    POINTL a = winops::screenOrigin(*source);
    POINTL b = winops::screenOrigin(*target);
    for (LONG i = 0; i < count; ++i) {
        points[i].x += a.x - b.x;
        points[i].y += a.y - b.y;
    }
    return TRUE;
}

HWND WinWindowFromPoint(HWND parent, const POINTL* point, BOOL children)
{
    if (platformCallFails("WinWindowFromPoint") || !point)
        return NULLHANDLE;
    Guard guard(desk().lock());
    Window* window = desk().find(parent);
    if (!window)
        return NULLHANDLE;
    // The right and top edges lie outside: in a window 100 wide, x = 99 is a hit and x = 100 is
    // not. A point inside that meets no visible child gives the parent itself.
    if (point->x < 0 || point->y < 0 || point->x >= window->cx || point->y >= window->cy)
        return NULLHANDLE;
    return windowAt(*window, *point, children != FALSE);
}
