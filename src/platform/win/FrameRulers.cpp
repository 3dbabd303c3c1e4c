/*
 * Keeps what the view needs to draw rulers: a description, an origin and the room taken for each
 * frame, and one switch for the whole desktop. The setters work under the desktop lock and compare
 * first, so that repeating a value causes no notification. Changed room sends none itself but fits
 * a maximised frame again.
 */
#include "platform/win/FrameRulers.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include "platform/win/Desktop.h"
#include "platform/win/WindowOps.h"

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

Desktop& desk()
{
    return Desktop::instance();
}

} // namespace

BOOL WinSetRulers(HWND hwnd, const FrameRulers* rulers)
{
    Guard guard(desk().lock());
    Window* frame = desk().findFrame(hwnd);
    if (!frame)
        return FALSE;
    std::shared_ptr<const FrameRulers>& held = frame->frame.rulers;
    // Equal means the same contents, or no rulers on both sides; the pointers themselves are not
    // compared.
    const bool same = rulers ? held && *held == *rulers : !held;
    if (!same) {
        // A new copy replaces the old one instead of changing it, so the caller's structure need
        // not outlive the call.
        held = rulers ? std::make_shared<const FrameRulers>(*rulers) : nullptr;
        desk().notify(hwnd, DesktopChange::Rulers);
    }
    return TRUE;
}

BOOL WinSetRulerOrigin(HWND hwnd, LONG x, LONG y)
{
    Guard guard(desk().lock());
    Window* frame = desk().findFrame(hwnd);
    if (!frame)
        return FALSE;
    POINTL& origin = frame->frame.rulerOrigin;
    if (origin.x != x || origin.y != y) {
        origin = POINTL{x, y};
        desk().notify(hwnd, DesktopChange::Rulers);
    }
    return TRUE;
}

BOOL WinQueryRulers(HWND hwnd, FrameRulers* rulers)
{
    Guard guard(desk().lock());
    Window* frame = desk().findFrame(hwnd);
    // A null rulers pointer is allowed and only asks whether the frame has rulers.
    if (!frame || !frame->frame.rulers)
        return FALSE;
    if (rulers)
        *rulers = *frame->frame.rulers;
    return TRUE;
}

POINTL WinQueryRulerOrigin(HWND hwnd)
{
    Guard guard(desk().lock());
    Window* frame = desk().findFrame(hwnd);
    return frame ? frame->frame.rulerOrigin : POINTL{0, 0};
}

BOOL WinSetRulerRoom(HWND hwnd, LONG cx, LONG cy)
{
    bool refit = false;
    {
        Guard guard(desk().lock());
        Window* frame = desk().findFrame(hwnd);
        if (!frame)
            return FALSE;
        SIZEL& room = frame->frame.rulerRoom;
        if (room.cx == cx && room.cy == cy)
            return TRUE;
        room = SIZEL{std::max<LONG>(cx, 0), std::max<LONG>(cy, 0)};
        // Noted under the lock and acted on after its release, so that the window is not
        // repositioned while this function holds it.
        refit = frame->frame.maximized;
    }
    if (refit)
        winops::setWindowPos(hwnd, NULLHANDLE, 0, 0, 0, 0, SWP_MAXIMIZE);
    return TRUE;
}

SIZEL WinQueryRulerRoom(HWND hwnd)
{
    Guard guard(desk().lock());
    Window* frame = desk().findFrame(hwnd);
    return frame ? frame->frame.rulerRoom : SIZEL{0, 0};
}

void WinShowRulers(BOOL shown)
{
    Guard guard(desk().lock());
    // Any nonzero BOOL counts as true, so a value of 2 after TRUE is no change.
    if (desk().rulersShown == (shown != FALSE))
        return;
    desk().rulersShown = shown != FALSE;
    desk().notify(HWND_DESKTOP, DesktopChange::Rulers);
}

BOOL WinQueryRulersShown()
{
    Guard guard(desk().lock());
    return desk().rulersShown ? TRUE : FALSE;
}
