// What every control shares: notifying its owner, passing on the keys it
// does not use, taking the focus when the user asks, and changing its
// state in the model with the observers told.
#pragma once

#include <functional>

#include "platform/win/ControlState.h"
#include "platform/win/WinTypes.h"

struct Window;

class ControlWindow {
public:
    // Sends WM_CONTROL(MPFROM2SHORT(id, code), mp2) to the control's owner.
    static MRESULT notifyOwner(HWND control, USHORT code, MPARAM mp2);
    // Sends a key press the control does not use to its owner (the dialog);
    // key releases end here.
    static MRESULT passKey(HWND control, MPARAM mp1, MPARAM mp2);
    // True for a shown and enabled button, entry field or slider.
    static bool canTakeFocus(HWND control);
    // The user puts the focus on the control (ignored when it cannot take it).
    static void takeFocus(HWND control);
    // Applies change to the control's window under the desktop lock and
    // tells the observers (DesktopChange::Control); false when it is gone.
    static bool update(HWND control, const std::function<void(Window&)>& change);
    // A copy of the control's state, its style, its owner (parent when it
    // has none) and its id.
    static ControlState state(HWND control);
    static ULONG style(HWND control);
    static HWND owner(HWND control);
    static USHORT id(HWND control);
};
