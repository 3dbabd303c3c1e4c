/*
 * Looks up controls in the desktop model by handle and links them with their owners. Each lookup
 * takes the desktop lock for itself and returns a plain value or a copy, so the lock taken here is
 * released before a message is sent or the focus is set. A handle that no longer exists gives a
 * neutral answer such as zero, false or a default state.
 */
#include "platform/win/ControlWindow.h"

#include <mutex>

#include "platform/win/Desktop.h"
#include "platform/win/WindowOps.h"

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

Desktop& desk()
{
    return Desktop::instance();
}

}  // namespace

MRESULT ControlWindow::notifyOwner(HWND control, USHORT code, MPARAM mp2)
{
    HWND to = owner(control);
    if (!to)
        return nullptr;
    return winops::sendMessage(to, WM_CONTROL, MPFROM2SHORT(id(control), code), mp2);
}

MRESULT ControlWindow::passKey(HWND control, MPARAM mp1, MPARAM mp2)
{
    // A release is answered TRUE here, so the owner receives WM_CHAR from this path for presses
    // only.
    if (SHORT1FROMMP(mp1) & KC_KEYUP)
        return MRFROMLONG(TRUE);
    HWND to = owner(control);
    return to ? winops::sendMessage(to, WM_CHAR, mp1, mp2) : nullptr;
}

bool ControlWindow::canTakeFocus(HWND control)
{
    Guard guard(desk().lock());
    Window* window = desk().find(control);
    if (!window || !(window->style & WS_VISIBLE) || (window->style & WS_DISABLED))
        return false;
    const std::string& cls = window->className;
    return cls == WC_BUTTON || cls == WC_ENTRYFIELD || cls == WC_SLIDER;
}

void ControlWindow::takeFocus(HWND control)
{
    if (canTakeFocus(control))
        winops::setFocus(control);
}

// The callback runs with the desktop lock held, so it should only edit the window and not send
// messages. Observers are told even if it changed nothing.
bool ControlWindow::update(HWND control, const std::function<void(Window&)>& change)
{
    Guard guard(desk().lock());
    Window* window = desk().find(control);
    if (!window)
        return false;
    change(*window);
    desk().notify(control, DesktopChange::Control);
    return true;
}

ControlState ControlWindow::state(HWND control)
{
    Guard guard(desk().lock());
    Window* window = desk().find(control);
    return window ? window->control : ControlState{};
}

ULONG ControlWindow::style(HWND control)
{
    Guard guard(desk().lock());
    Window* window = desk().find(control);
    return window ? window->style : 0;
}

HWND ControlWindow::owner(HWND control)
{
    Guard guard(desk().lock());
    Window* window = desk().find(control);
    if (!window)
        return NULLHANDLE;
    return window->owner ? window->owner : window->parent;
}

USHORT ControlWindow::id(HWND control)
{
    Guard guard(desk().lock());
    Window* window = desk().find(control);
    // Keeps the low 16 bits, which is what fits beside the code in WM_CONTROL: 0x10005 becomes 5.
    return window ? static_cast<USHORT>(window->id) : 0;
}
