/*
 * Keeps a scroll bar's state in its window record and reports the user's scrolling to the window
 * that owns the bar. The window procedure routes the SBM_ messages to changeState, which reads or
 * alters the record, and WMP_SCROLLACTION to userAction, which may move the bar and then sends a
 * scroll message. Both look the window up under the desktop lock, and changes are announced to the
 * desktop while it is held. Positions pass through clampPosition before they are stored.
 */
#include "platform/win/ScrollBarWindow.h"

#include <algorithm>

#include "platform/win/Desktop.h"
#include "platform/win/WinApi.h"
#include "platform/win/WindowOps.h"

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

// The upper limit is raised to first when last lies below it, because std::clamp needs ordered
// limits. A range of 0 to 50 turns 80 into 50; a range of 10 to 5 turns any position into 10.
SHORT clampPosition(const ScrollBarState& bar, LONG pos)
{
    return static_cast<SHORT>(std::clamp<LONG>(pos, bar.first, std::max(bar.first, bar.last)));
}

// Applies an SBM_ message to the bar's state; returns the message result.
MRESULT changeState(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    Guard guard(Desktop::instance().lock());
    Window* window = Desktop::instance().find(hwnd);
    if (!window)
        return nullptr;
    ScrollBarState& bar = window->scrollBar;
    MRESULT result = MRFROMLONG(TRUE);
    switch (msg) {
    case SBM_SETSCROLLBAR:
        bar.first = static_cast<SHORT>(SHORT1FROMMP(mp2));
        bar.last = static_cast<SHORT>(SHORT2FROMMP(mp2));
        // The new range is stored first, so the position is held to the new limits and not to the
        // old ones.
        bar.position = clampPosition(bar, static_cast<SHORT>(SHORT1FROMMP(mp1)));
        break;
    case SBM_SETPOS:
        bar.position = clampPosition(bar, static_cast<SHORT>(SHORT1FROMMP(mp1)));
        break;
    case SBM_QUERYPOS:
        // Queries return from inside the switch and so skip the change notification below it.
        return MRFROMSHORT(bar.position);
    case SBM_QUERYRANGE:
        return MPFROM2SHORT(bar.first, bar.last);
    case SBM_SETTHUMBSIZE:
        bar.thumbVisible = static_cast<SHORT>(SHORT1FROMMP(mp1));
        bar.thumbTotal = static_cast<SHORT>(SHORT2FROMMP(mp1));
        break;
    default:
        return nullptr;
    }
    Desktop::instance().notify(hwnd, DesktopChange::ScrollBar);
    return result;
}

// A user action on the bar: the slider commands move the bar first, then the
// owner is told with WM_HSCROLL or WM_VSCROLL.
MRESULT userAction(HWND hwnd, USHORT command, SHORT position)
{
    HWND owner;
    ULONG id;
    bool vertical;
    {
        Guard guard(Desktop::instance().lock());
        Window* window = Desktop::instance().find(hwnd);
        if (!window)
            return nullptr;
        if (command == SB_SLIDERTRACK || command == SB_SLIDERPOSITION) {
            window->scrollBar.position = clampPosition(window->scrollBar, position);
            Desktop::instance().notify(hwnd, DesktopChange::ScrollBar);
        }
        // A bar without an owner reports to its parent. The values are copied out here because the
        // window pointer must not be used once the lock is released.
        owner = window->owner ? window->owner : window->parent;
        id = window->id;
        vertical = window->style & SBS_VERT;
    }
    return winops::sendMessage(owner, vertical ? WM_VSCROLL : WM_HSCROLL, MPFROMSHORT(id),
                               MPFROM2SHORT(position, command));
}

}  // namespace

MRESULT ScrollBarWindow::proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case SBM_SETSCROLLBAR:
    case SBM_SETPOS:
    case SBM_QUERYPOS:
    case SBM_QUERYRANGE:
    case SBM_SETTHUMBSIZE:
        return changeState(hwnd, msg, mp1, mp2);
    case WMP_SCROLLACTION:
        return userAction(hwnd, SHORT1FROMMP(mp1), static_cast<SHORT>(SHORT1FROMMP(mp2)));
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}
