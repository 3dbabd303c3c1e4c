// Invalidation, WM_PAINT support and drawing on window surfaces.
#include <algorithm>
#include <map>

#include "platform/base/CallEntry.h"
#include "platform/base/ReleaseRetry.h"
#include "platform/gpi/GpiApi.h"
#include "platform/gpi/Surface.h"
#include "platform/win/Desktop.h"
#include "platform/win/WinApi.h"
#include "platform/win/WindowOps.h"

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

Desktop& desk()
{
    return Desktop::instance();
}

// Gives the bounding box, not the exact union: {0,0,10,10} and {20,20,30,30} become {0,0,30,30},
// so the gap between them is repainted too.
RECTL unite(const RECTL& a, const RECTL& b)
{
    return RECTL{std::min(a.xLeft, b.xLeft), std::min(a.yBottom, b.yBottom), std::max(a.xRight, b.xRight),
                 std::max(a.yTop, b.yTop)};
}

// A rectangle outside the window comes back inverted rather than empty: with cx 100, x from 120 to
// 150 becomes 120 to 100. Callers must test left >= right and bottom >= top, as markInvalid does.
RECTL clipTo(const RECTL& r, const Window& window)
{
    return RECTL{std::max<LONG>(r.xLeft, 0), std::max<LONG>(r.yBottom, 0), std::min(r.xRight, window.cx),
                 std::min(r.yTop, window.cy)};
}

// Presentation spaces made by WinBeginPaint and WinGetPS, released by
// WinEndPaint and WinReleasePS.
std::map<HPS, HWND>& cachedSpaces()
{
    // Touched only under the desktop lock. An entry means the space was made here and is ours to
    // destroy.
    static std::map<HPS, HWND> spaces;
    return spaces;
}

// Gives the window its surface and window device context if it has none;
// caller holds the lock.
HDC ensureWindowDC(Window& window)
{
    if (!window.surface) {
        window.surface = std::make_shared<Surface>(window.cx, window.cy);
        // The listener captures the handle rather than the Window reference, so it holds no
        // pointer that could outlive the window.
        HWND hwnd = window.handle;
        window.surface->setDirtyListener([hwnd](const RECTL& rect) {
            // Drawing may come from code that does not hold the lock; the mutex is recursive, so a
            // thread that already holds it does not deadlock here.
            Guard guard(desk().lock());
            desk().notifySurface(hwnd, rect);
        });
        desk().notify(hwnd, DesktopChange::Surface);
    }
    if (!window.windowDC)
        window.windowDC = gpiOpenSurfaceDC(window.surface);
    return window.windowDC;
}

// Marks one window invalid; returns its queue when it needs a WM_PAINT.
std::shared_ptr<MessageQueue> markInvalid(Window& window, const RECTL* rect, bool erase)
{
    // A hidden or empty window gathers no invalid area, so it has to be invalidated again once it
    // is shown or sized.
    if (window.systemClass || !winops::visibleChain(window) || window.cx <= 0 || window.cy <= 0)
        return nullptr;
    RECTL whole{0, 0, window.cx, window.cy};
    RECTL r = rect ? clipTo(*rect, window) : whole;
    if (r.xLeft >= r.xRight || r.yBottom >= r.yTop)
        return nullptr;
    // invalidRect counts only while invalid is set; a rectangle left from an earlier paint must
    // not be merged in.
    window.invalidRect = window.invalid ? unite(window.invalidRect, r) : r;
    window.invalid = true;
    // An erase request sticks: a later invalidation without erase does not cancel it before the
    // next paint or validation.
    window.eraseNeeded = window.eraseNeeded || erase;
    return window.queue;
}

// Caller holds the lock. Children are taken whole because the rectangle is in the parent's
// coordinates, and they are visited even when the parent itself was not marked.
void collectInvalid(Window& window, const RECTL* rect, bool children, bool erase,
                    std::vector<std::pair<std::shared_ptr<MessageQueue>, HWND>>& out)
{
    if (auto queue = markInvalid(window, rect, erase))
        out.emplace_back(queue, window.handle);
    if (!children)
        return;
    for (HWND child : window.children) {
        if (Window* c = desk().find(child))
            collectInvalid(*c, nullptr, true, erase, out);
    }
}

// Works in two steps: windows are marked under the desktop lock, then the queues are told after it
// is released. The shared pointers in the list keep the queues alive in between.
void invalidateWith(HWND hwnd, const RECTL* rect, bool children, bool erase)
{
    std::vector<std::pair<std::shared_ptr<MessageQueue>, HWND>> marked;
    {
        Guard guard(desk().lock());
        Window* window = desk().find(hwnd);
        if (!window)
            return;
        collectInvalid(*window, rect, children, erase, marked);
    }
    for (auto& [queue, handle] : marked)
        queue->addInvalid(handle);
}

HPS createCachedPS(HWND hwnd)
{
    HDC hdc;
    {
        Guard guard(desk().lock());
        Window* window = desk().find(hwnd);
        if (!window)
            return NULLHANDLE;
        hdc = ensureWindowDC(*window);
    }
    SIZEL size{0, 0};
    HPS hps = GpiCreatePS(1, hdc, &size, PU_PELS | GPIT_MICRO | GPIA_ASSOC);
    if (hps) {
        // GpiCreatePS ran without the lock, so it is taken again to record the space for
        // releaseCachedPS.
        Guard guard(desk().lock());
        cachedSpaces()[hps] = hwnd;
    }
    return hps;
}

// The table entry is removed before the space is destroyed, so a second release of the same handle
// finds nothing and returns false. Spaces supplied by a caller are not in the table and are left
// alone.
bool releaseCachedPS(HPS hps)
{
    {
        Guard guard(desk().lock());
        if (!cachedSpaces().erase(hps))
            return false;
    }
    releaseRetrying([hps] { return GpiDestroyPS(hps) == TRUE; });
    return true;
}

// Colours without a case here pass through unchanged, so callers may mix SYSCLR_ and CLR_ values.
LONG mapSystemColour(LONG colour)
{
    switch (colour) {
    case SYSCLR_WINDOW:
    case SYSCLR_BACKGROUND:
        return CLR_WHITE;
    case SYSCLR_WINDOWTEXT:
        return CLR_BLACK;
    default:
        return colour;
    }
}

}  // namespace

namespace winops {

// Invalidation from within the window system also asks for the background to be erased;
// WinInvalidateRect does not.
void invalidate(HWND hwnd, const RECTL* rect, bool includeChildren)
{
    invalidateWith(hwnd, rect, includeChildren, true);
}

}  // namespace winops

BOOL WinInvalidateRect(HWND hwnd, const RECTL* rect, BOOL includeChildren)
{
    if (platformCallFails("WinInvalidateRect"))
        return FALSE;
    invalidateWith(hwnd, rect, includeChildren != FALSE, false);
    return TRUE;
}

// Validates the whole window whatever rectangle is passed, and leaves its children as they are.
BOOL WinValidateRect(HWND hwnd, const RECTL* /*rect*/, BOOL /*includeChildren*/)
{
    if (platformCallFails("WinValidateRect"))
        return FALSE;
    std::shared_ptr<MessageQueue> queue;
    {
        Guard guard(desk().lock());
        Window* window = desk().find(hwnd);
        if (!window)
            return FALSE;
        window->invalid = false;
        window->eraseNeeded = false;
        queue = window->queue;
    }
    if (queue)
        queue->removeInvalid(hwnd);
    return TRUE;
}

// Only reports: the window stays invalid, unlike after WinBeginPaint.
BOOL WinQueryUpdateRect(HWND hwnd, RECTL* rect)
{
    Guard guard(desk().lock());
    Window* window = desk().find(hwnd);
    if (!window || !rect)
        return FALSE;
    *rect = window->invalid ? window->invalidRect : RECTL{0, 0, 0, 0};
    return window->invalid ? TRUE : FALSE;
}

// Takes over the invalid region and clears it in one locked step, then works unlocked, because the
// erase message may have to wait for another thread.
HPS WinBeginPaint(HWND hwnd, HPS hps, RECTL* update)
{
    if (platformCallFails("WinBeginPaint"))
        return NULLHANDLE;
    RECTL region{0, 0, 0, 0};
    bool erase = false;
    bool isClient = false;
    std::shared_ptr<MessageQueue> queue;
    {
        Guard guard(desk().lock());
        Window* window = desk().find(hwnd);
        if (!window)
            return NULLHANDLE;
        if (window->invalid)
            region = window->invalidRect;
        erase = window->eraseNeeded;
        window->invalid = false;
        window->eraseNeeded = false;
        queue = window->queue;
        Window* parent = desk().find(window->parent);
        isClient = window->id == FID_CLIENT && parent && parent->className == WC_FRAME;
    }
    if (queue)
        queue->removeInvalid(hwnd);
    // A space passed in by the caller is not recorded, so WinEndPaint will not destroy it.
    HPS paint = hps ? hps : createCachedPS(hwnd);
    if (update)
        *update = region;
    // A non-null reply asks for the white fill here; WinDefWindowProc answers FALSE, which is
    // null, so nothing is filled. Passing the address of a local works because sendMessage returns
    // after the handler has finished.
    if (paint && erase && isClient &&
        winops::sendMessage(hwnd, WM_ERASEBACKGROUND, MPFROMLONG(paint), MPFROMP(&region)) != nullptr)
        gpiFillRect(paint, &region, CLR_WHITE);
    return paint;
}

// Succeeds even for a space that is not in the table, which is the normal case when the caller
// gave WinBeginPaint its own.
BOOL WinEndPaint(HPS hps)
{
    releaseCachedPS(hps);
    return TRUE;
}

HPS WinGetPS(HWND hwnd)
{
    if (platformCallFails("WinGetPS"))
        return NULLHANDLE;
    return createCachedPS(hwnd);
}

BOOL WinReleasePS(HPS hps)
{
    return releaseCachedPS(hps) ? TRUE : FALSE;
}

// The device context is kept in the window, so repeated calls return the same handle while it
// exists.
HDC WinOpenWindowDC(HWND hwnd)
{
    if (platformCallFails("WinOpenWindowDC"))
        return NULLHANDLE;
    Guard guard(desk().lock());
    Window* window = desk().find(hwnd);
    if (!window)
        return NULLHANDLE;
    return ensureWindowDC(*window);
}

BOOL WinFillRect(HPS hps, const RECTL* rect, LONG colour)
{
    if (platformCallFails("WinFillRect"))
        return FALSE;
    return gpiFillRect(hps, rect, mapSystemColour(colour));
}

BOOL WinDrawBitmap(HPS target, HBITMAP bitmap, const RECTL* source, const POINTL* dest, LONG foreground,
                   LONG background, ULONG flags)
{
    if (platformCallFails("WinDrawBitmap"))
        return FALSE;
    return gpiDrawBitmap(target, bitmap, source, dest, mapSystemColour(foreground), mapSystemColour(background),
                         flags);
}
