#include "platform/input/InputRouter.h"

#include "platform/win/Desktop.h"
#include "platform/win/WinApi.h"
#include "platform/win/WindowOps.h"

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

Desktop& desk()
{
    return Desktop::instance();
}

// Screen position of a point given in a window's coordinates.
bool toScreen(HWND hwnd, LONG x, LONG y, POINTL* out)
{
    Guard guard(desk().lock());
    Window* window = desk().find(hwnd);
    if (!window)
        return false;
    POINTL origin = winops::screenOrigin(*window);
    *out = POINTL{origin.x + x, origin.y + y};
    return true;
}

// Moves the pointer to a screen position; returns the window under it and
// the position in that window's coordinates.
HWND pointerTo(POINTL screen, POINTL* local)
{
    Guard guard(desk().lock());
    desk().pointer = screen;
    HWND under = WinWindowFromPoint(HWND_DESKTOP, &screen, TRUE);
    Window* window = desk().find(under);
    if (!window)
        return NULLHANDLE;
    POINTL origin = winops::screenOrigin(*window);
    *local = POINTL{screen.x - origin.x, screen.y - origin.y};
    return under;
}

MPARAM packPoint(POINTL p)
{
    return MPFROM2SHORT(p.x, p.y);
}

bool post(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return winops::postMessage(hwnd, msg, mp1, mp2);
}

// A button press activates the frame that holds the window.
void activateFrameOf(HWND hwnd)
{
    HWND frame = winops::enclosingFrame(hwnd);
    if (!frame)
        return;
    winops::setWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_ZORDER);
    winops::activate(frame);
}

HWND controlOf(HWND frame, ULONG id)
{
    return winops::frameControl(frame, id);
}

}  // namespace

bool InputRouter::accepts(HWND hwnd)
{
    Guard guard(desk().lock());
    Window* window = desk().find(hwnd);
    if (!window || !winops::enabledChain(*window))
        return false;
    if (desk().sysModal && !winops::isDescendant(hwnd, desk().sysModal))
        return false;
    return true;
}

bool InputRouter::selectMenuItem(HWND frame, USHORT id)
{
    HWND menu = controlOf(frame, FID_MENU);
    if (!menu || !accepts(menu))
        return false;
    return post(menu, WMP_MENUSELECT, MPFROMSHORT(id), nullptr);
}

bool InputRouter::selectSystemMenuItem(HWND frame, USHORT command)
{
    HWND menu = controlOf(frame, FID_SYSMENU);
    if (!menu || !accepts(menu))
        return false;
    return post(menu, WMP_MENUSELECT, MPFROMSHORT(command), nullptr);
}

bool InputRouter::closeFrame(HWND frame)
{
    return selectSystemMenuItem(frame, SC_CLOSE);
}

bool InputRouter::resizeFrame(HWND frame, LONG cx, LONG cy)
{
    SWP swp;
    if (!accepts(frame) || !WinQueryWindowPos(frame, &swp))
        return false;
    return post(frame, WMP_SETFRAMEPOS, MPFROM2SHORT(swp.x, swp.y), MPFROM2SHORT(cx, cy));
}

bool InputRouter::moveFrame(HWND frame, LONG x, LONG y)
{
    SWP swp;
    if (!accepts(frame) || !WinQueryWindowPos(frame, &swp))
        return false;
    return post(frame, WMP_SETFRAMEPOS, MPFROM2SHORT(x, y), MPFROM2SHORT(swp.cx, swp.cy));
}

bool InputRouter::minMaxFrame(HWND frame, ULONG swpFlag)
{
    if (!accepts(frame))
        return false;
    return post(frame, WMP_MINMAX, MPFROMLONG(swpFlag), nullptr);
}

bool InputRouter::scroll(HWND frame, ULONG barId, USHORT command, SHORT position)
{
    HWND bar = controlOf(frame, barId);
    if (!bar || !accepts(bar) || !WinIsWindowVisible(bar))
        return false;
    return post(bar, WMP_SCROLLACTION, MPFROMSHORT(command), MPFROMSHORT(position));
}

bool InputRouter::movePointer(HWND hwnd, LONG x, LONG y)
{
    POINTL screen;
    POINTL local;
    if (!toScreen(hwnd, x, y, &screen))
        return false;
    HWND under = pointerTo(screen, &local);
    if (!under || !accepts(under))
        return false;
    return post(under, WM_MOUSEMOVE, packPoint(local), MPFROM2SHORT(0, 0));
}

bool InputRouter::click(HWND hwnd, LONG x, LONG y, ClickKind kind)
{
    POINTL screen;
    POINTL local;
    if (!toScreen(hwnd, x, y, &screen))
        return false;
    HWND under = pointerTo(screen, &local);
    if (!under || !accepts(under))
        return false;
    activateFrameOf(under);
    MPARAM at = packPoint(local);
    MPARAM flags = MPFROM2SHORT(0, 0);
    bool ok = post(under, WM_BUTTON1DOWN, at, flags) && post(under, WM_BUTTON1UP, at, flags) &&
              post(under, WM_BUTTON1CLICK, at, flags);
    if (kind == ClickKind::Double)
        ok = ok && post(under, WM_BUTTON1DBLCLK, at, flags) && post(under, WM_BUTTON1UP, at, flags);
    return ok;
}

bool InputRouter::drag(HWND hwnd, LONG x1, LONG y1, LONG x2, LONG y2)
{
    POINTL screen;
    POINTL local;
    if (!toScreen(hwnd, x1, y1, &screen))
        return false;
    HWND under = pointerTo(screen, &local);
    if (!under || !accepts(under))
        return false;
    activateFrameOf(under);
    MPARAM flags = MPFROM2SHORT(0, 0);
    post(under, WM_BUTTON1DOWN, packPoint(local), flags);
    const int steps = 4;
    for (int i = 1; i <= steps; ++i) {
        LONG x = x1 + (x2 - x1) * i / steps;
        LONG y = y1 + (y2 - y1) * i / steps;
        if (!toScreen(hwnd, x, y, &screen))
            return false;
        HWND target = pointerTo(screen, &local);
        if (target)
            post(target, WM_MOUSEMOVE, packPoint(local), flags);
    }
    HWND target = pointerTo(screen, &local);
    return target && post(target, WM_BUTTON1UP, packPoint(local), flags);
}

bool InputRouter::contextMenu(HWND hwnd, LONG x, LONG y)
{
    POINTL screen;
    POINTL local;
    if (!toScreen(hwnd, x, y, &screen))
        return false;
    HWND under = pointerTo(screen, &local);
    if (!under || !accepts(under))
        return false;
    return post(under, WM_CONTEXTMENU, packPoint(local), MPFROM2SHORT(TRUE, 0));
}

bool InputRouter::key(USHORT virtualKey, char character)
{
    HWND focus = WinQueryFocus(HWND_DESKTOP);
    if (!focus || !accepts(focus))
        return false;
    USHORT flags = virtualKey ? KC_VIRTUALKEY : KC_CHAR;
    if (virtualKey && character)
        flags |= KC_CHAR;
    MPARAM mp2 = MPFROM2SHORT(static_cast<unsigned char>(character), virtualKey);
    return post(focus, WM_CHAR, MPFROM2SHORT(flags, 1), mp2) &&
           post(focus, WM_CHAR, MPFROM2SHORT(flags | KC_KEYUP, 1), mp2);
}

bool InputRouter::answerMessageBox(HWND box, ULONG button)
{
    {
        Guard guard(desk().lock());
        if (desk().sysModal && !winops::isDescendant(box, desk().sysModal))
            return false;
        Window* window = desk().find(box);
        if (!window || window->className != WC_MSGBOX)
            return false;
    }
    return post(box, WMP_DISMISSBOX, MPFROMLONG(button), nullptr);
}
