/*
 * Lays out a frame's controls inside its borders and answers the messages a frame receives.
 * Coordinates start at the lower left, so the title strip and the menu are measured down from the
 * top and the client fills what is left. metricsOf finds out which controls exist now, and both
 * layout and calcRect build on it, which keeps the two in agreement. layout only stores new places
 * and collects size changes; update hands those on after its own hold on the desktop lock has
 * ended.
 */
#include "platform/win/FrameWindow.h"

#include <algorithm>

#include "platform/win/Desktop.h"
#include "platform/win/FrameRulers.h"
#include "platform/win/WinApi.h"
#include "platform/win/WindowOps.h"

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

Desktop& desk()
{
    return Desktop::instance();
}

// The metrics of a frame with the controls it holds now.
struct FrameMetrics {
    LONG borderX = 0;
    LONG borderY = 0;
    LONG titleHeight = 0;
    LONG menuHeight = 0;
    LONG vertWidth = 0;
    LONG horzHeight = 0;
};

// Child handles are resolved through the desktop, and one that no longer resolves is skipped. The
// first child with the id wins; nullptr means the frame has no such control.
Window* control(Window& frame, ULONG id)
{
    for (HWND child : frame.children) {
        Window* c = desk().find(child);
        if (c && c->id == id)
            return c;
    }
    return nullptr;
}

FrameMetrics metricsOf(Window& frame)
{
    FrameMetrics m;
    ULONG flags = frame.frame.createFlags;
    // The border kinds are tried in this order and only one counts: a frame with both
    // FCF_SIZEBORDER and FCF_BORDER gets the sizing border. With none of the flags both widths
    // stay 0.
    if (flags & FCF_SIZEBORDER) {
        m.borderX = desk().sysValue(SV_CXSIZEBORDER);
        m.borderY = desk().sysValue(SV_CYSIZEBORDER);
    } else if (flags & FCF_DLGBORDER) {
        m.borderX = desk().sysValue(SV_CXDLGFRAME);
        m.borderY = desk().sysValue(SV_CYDLGFRAME);
    } else if (flags & FCF_BORDER) {
        m.borderX = desk().sysValue(SV_CXBORDER);
        m.borderY = desk().sysValue(SV_CYBORDER);
    }
    // One of the three controls is enough to reserve the whole strip, since they share it side by
    // side.
    if (control(frame, FID_TITLEBAR) || control(frame, FID_SYSMENU) || control(frame, FID_MINMAX))
        m.titleHeight = desk().sysValue(SV_CYTITLEBAR);
    if (control(frame, FID_MENU))
        m.menuHeight = desk().sysValue(SV_CYMENU);
    if (control(frame, FID_VERTSCROLL))
        m.vertWidth = desk().sysValue(SV_CXVSCROLL);
    if (control(frame, FID_HORZSCROLL))
        m.horzHeight = desk().sysValue(SV_CYHSCROLL);
    return m;
}

void place(Window* window, LONG x, LONG y, LONG cx, LONG cy, std::vector<SizeChange>& changes)
{
    if (!window)
        return;
    // A frame smaller than its fixed parts yields negative sizes: with menuY 10 and clientY 16 the
    // client height comes in as -6 and becomes 0.
    cx = std::max<LONG>(cx, 0);
    cy = std::max<LONG>(cy, 0);
    // Has to come before the fields are overwritten, because the record carries the old size as
    // well as the new one. A pure move records nothing.
    if (window->cx != cx || window->cy != cy)
        changes.push_back(SizeChange{window->handle, window->cx, window->cy, cx, cy});
    if (window->x != x || window->y != y || window->cx != cx || window->cy != cy) {
        window->x = x;
        window->y = y;
        window->cx = cx;
        window->cy = cy;
        desk().notify(window->handle, DesktopChange::Geometry);
    }
}

// Where the frame's lower-left corner goes when the window, asked by the
// user for WANTED, took another size while it sized itself (a picture
// window snaps back to its picture): the edges the user did not drag stay
// where the user left them, as on any desktop. A frame that was moved as a
// whole keeps its top-left corner.
POINTL anchoredOrigin(const SWP& before, const SWP& wanted, const SWP& now)
{
    POINTL origin{now.x, now.y};
    // True when the left edge was dragged. From x 100, width 200 to a wanted x 50, width 250 the
    // right edge stays at 300; if the window settles at width 220, x becomes 300 - 220 = 80.
    bool rightKept = wanted.x + wanted.cx == before.x + before.cx && wanted.x != before.x;
    if (rightKept)
        origin.x = wanted.x + wanted.cx - now.cx;
    // Only a drag of the top edge alone keeps the bottom. A sideways move leaves both edges equal
    // and so takes the other branch, which holds the top edge.
    bool bottomKept = wanted.y == before.y && wanted.y + wanted.cy != before.y + before.cy;
    if (!bottomKept)
        origin.y = wanted.y + wanted.cy - now.cy;
    return origin;
}

// A placement the user asked for (moving or sizing the frame).
void placeByUser(HWND hwnd, LONG x, LONG y, LONG cx, LONG cy)
{
    // Read before the window is touched: afterwards nothing would tell which edges the user had
    // dragged.
    SWP before{};
    if (!WinQueryWindowPos(hwnd, &before))
        return;
    winops::setWindowPos(hwnd, NULLHANDLE, x, y, cx, cy, SWP_MOVE | SWP_SIZE);
    SWP now{};
    // When the window took the size asked for, its position needs no correction. The query can
    // also fail here, if the window went away while it was being sized.
    if (!WinQueryWindowPos(hwnd, &now) || (now.cx == cx && now.cy == cy))
        return;
    SWP wanted{};
    wanted.x = x;
    wanted.y = y;
    wanted.cx = cx;
    wanted.cy = cy;
    POINTL origin = anchoredOrigin(before, wanted, now);
    if (origin.x != now.x || origin.y != now.y)
        winops::setWindowPos(hwnd, NULLHANDLE, origin.x, origin.y, 0, 0, SWP_MOVE);
}

}  // namespace

void FrameWindow::layout(Window& frame, std::vector<SizeChange>& changes)
{
    FrameMetrics m = metricsOf(frame);
    LONG innerX = m.borderX;
    LONG innerRight = frame.cx - m.borderX;
    LONG top = frame.cy - m.borderY;
    LONG titleY = top - m.titleHeight;
    LONG button = m.titleHeight;
    Window* sysMenu = control(frame, FID_SYSMENU);
    Window* minMax = control(frame, FID_MINMAX);
    // An absent control gives its room to the title bar. The system menu is a square as wide as
    // the strip is high, and the min/max control is two buttons wide.
    LONG titleLeft = innerX + (sysMenu ? button : 0);
    LONG titleRight = innerRight - (minMax ? 2 * desk().sysValue(SV_CXMINMAXBUTTON) : 0);
    place(sysMenu, innerX, titleY, button, m.titleHeight, changes);
    place(minMax, titleRight, titleY, innerRight - titleRight, m.titleHeight, changes);
    place(control(frame, FID_TITLEBAR), titleLeft, titleY, titleRight - titleLeft, m.titleHeight, changes);
    LONG menuY = titleY - m.menuHeight;
    place(control(frame, FID_MENU), innerX, menuY, innerRight - innerX, m.menuHeight, changes);
    // With height 300, border 4, title 20, menu 18 and a horizontal bar of 16, menuY is 258 and
    // clientY 20, so the client is 238 high. The scroll bars run only along the client, which
    // leaves the corner between them uncovered.
    LONG clientY = m.borderY + m.horzHeight;
    LONG clientCx = innerRight - innerX - m.vertWidth;
    LONG clientCy = menuY - clientY;
    place(control(frame, FID_VERTSCROLL), innerRight - m.vertWidth, clientY, m.vertWidth, clientCy, changes);
    place(control(frame, FID_HORZSCROLL), innerX, m.borderY, clientCx, m.horzHeight, changes);
    place(control(frame, FID_CLIENT), innerX, clientY, clientCx, clientCy, changes);
}

RECTL FrameWindow::calcRect(Window& frame, const RECTL& rect, bool fromClient)
{
    // With border 4, title 20, menu 18 and no scroll bars, the client rectangle 0, 0, 200, 100
    // becomes the frame -4, -4, 204, 142. The other direction undoes this exactly as long as the
    // frame's controls stay the same.
    FrameMetrics m = metricsOf(frame);
    LONG left = m.borderX;
    LONG right = m.borderX + m.vertWidth;
    LONG bottom = m.borderY + m.horzHeight;
    LONG top = m.borderY + m.titleHeight + m.menuHeight;
    if (fromClient)
        return RECTL{rect.xLeft - left, rect.yBottom - bottom, rect.xRight + right, rect.yTop + top};
    return RECTL{rect.xLeft + left, rect.yBottom + bottom, rect.xRight - right, rect.yTop - top};
}

void FrameWindow::update(HWND hwnd)
{
    std::vector<SizeChange> changes;
    {
        Guard guard(desk().lock());
        Window* frame = desk().find(hwnd);
        // A minimized frame is left alone, so its controls keep the places they had.
        if (!frame || frame->frame.minimized)
            return;
        layout(*frame, changes);
        desk().notify(hwnd, DesktopChange::Geometry);
    }
    winops::applySizeChanges(changes);
}

MRESULT FrameWindow::proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CONTROL:
    case WM_CLOSE: {
        HWND client = winops::frameControl(hwnd, FID_CLIENT);
        if (client)
            return winops::sendMessage(client, msg, mp1, mp2);
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
    case WM_SYSCOMMAND:
        switch (SHORT1FROMMP(mp1)) {
        case SC_CLOSE:
            // Posted rather than sent, so this handler returns first; WM_CLOSE then comes back
            // through this procedure and goes on to the client.
            winops::postMessage(hwnd, WM_CLOSE, nullptr, nullptr);
            return nullptr;
        case SC_MINIMIZE:
            winops::setWindowPos(hwnd, NULLHANDLE, 0, 0, 0, 0, SWP_MINIMIZE);
            return nullptr;
        case SC_MAXIMIZE:
            winops::setWindowPos(hwnd, NULLHANDLE, 0, 0, 0, 0, SWP_MAXIMIZE);
            return nullptr;
        case SC_RESTORE:
            winops::setWindowPos(hwnd, NULLHANDLE, 0, 0, 0, 0, SWP_RESTORE);
            return nullptr;
        default:
            return nullptr;
        }
    case WM_UPDATEFRAME:
        update(hwnd);
        return MRFROMLONG(TRUE);
    case WMP_SETFRAMEPOS:
        // The position is signed, since a frame may lie partly left of or below the origin: 0xFFF6
        // means -10. Width and height stay unsigned.
        placeByUser(hwnd, static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1)),
                    SHORT1FROMMP(mp2), SHORT2FROMMP(mp2));
        return nullptr;
    case WMP_MINMAX:
        winops::setWindowPos(hwnd, NULLHANDLE, 0, 0, 0, 0, LONGFROMMP(mp1));
        return nullptr;
    case WMP_RULERROOM:
        WinSetRulerRoom(hwnd, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
        return nullptr;
    case WMP_FOCUSFRAME:
        // A frame that is no longer active when this message arrives must not take the focus from
        // the one that is.
        if (winops::isActive(hwnd))
            winops::focusActivated(hwnd);
        return nullptr;
    default:
        if (msg >= WM_USER) {
            HWND client = winops::frameControl(hwnd, FID_CLIENT);
            if (client)
                return winops::sendMessage(client, msg, mp1, mp2);
        }
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}
