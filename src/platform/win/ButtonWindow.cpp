/*
 * Implements the button control as a window procedure over state kept in the desktop's windows.
 * Pointer presses, the space bar and BM_CLICK all end in click, which either posts a command to
 * the owner or changes the check state and notifies the owner. Desktop lookups made here hold the
 * desktop's lock.
 */
#include "platform/win/ButtonWindow.h"

#include <mutex>

#include "platform/win/ControlTypes.h"
#include "platform/win/ControlWindow.h"
#include "platform/win/Desktop.h"
#include "platform/win/WinApi.h"
#include "platform/win/WindowOps.h"

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

Desktop& desk()
{
    return Desktop::instance();
}

// Masks off flags such as BS_HELP or WS_GROUP, so that the kind can be compared as a plain value.
ULONG kindOf(ULONG style)
{
    return style & BS_PRIMARYSTYLES;
}

// The push button's message to its owner for a click.
void postCommand(HWND button, ULONG style)
{
    // BS_HELP wins when a button carries both BS_HELP and BS_SYSCOMMAND.
    ULONG msg = WM_COMMAND;
    if (style & BS_HELP)
        msg = WM_HELP;
    else if (style & BS_SYSCOMMAND)
        msg = WM_SYSCOMMAND;
    winops::postMessage(ControlWindow::owner(button), msg, MPFROMSHORT(ControlWindow::id(button)),
                        MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
}

}  // namespace

bool ButtonWindow::isPushButton(HWND hwnd)
{
    Guard guard(desk().lock());
    Window* window = desk().find(hwnd);
    return window && window->className == WC_BUTTON && kindOf(window->style) == BS_PUSHBUTTON;
}

// Returns the state before the change, and 0 if the update never reached the window. The owner is
// not notified here; click does that.
MRESULT ButtonWindow::setCheck(HWND button, USHORT check)
{
    USHORT previous = 0;
    ControlWindow::update(button, [&](Window& w) {
        previous = w.control.checkState;
        w.control.checkState = check;
    });
    return MRFROMSHORT(previous);
}

// Checks the button and clears every other automatic radio button between
// the group's first control (WS_GROUP) and the next group.
void ButtonWindow::checkInGroup(HWND button)
{
    // The handles are gathered under the lock and changed after its release, so no Window pointer
    // is used beyond the guard.
    std::vector<HWND> others;
    {
        Guard guard(desk().lock());
        Window* window = desk().find(button);
        Window* parent = window ? desk().find(window->parent) : nullptr;
        if (!parent)
            return;
        const std::vector<HWND>& siblings = parent->children;
        auto styleAt = [&](std::size_t i) {
            Window* w = desk().find(siblings[i]);
            // A sibling that is no longer found counts as style 0, so it neither starts a group
            // nor ends one.
            return w ? w->style : 0;
        };
        std::size_t self = 0;
        while (self < siblings.size() && siblings[self] != button)
            ++self;
        // Walks back to the nearest WS_GROUP, the button itself included, or to the first child if
        // there is none.
        std::size_t first = self;
        while (first > 0 && !(styleAt(first) & WS_GROUP))
            --first;
        // Starts behind the button, so that its own WS_GROUP does not end the group. With WS_GROUP
        // on children 1 and 4 and the button at 2, first is 1 and end is 4, which leaves 1 and 3
        // to be cleared.
        std::size_t end = self + 1;
        while (end < siblings.size() && !(styleAt(end) & WS_GROUP))
            ++end;
        for (std::size_t i = first; i < end && i < siblings.size(); ++i) {
            Window* w = desk().find(siblings[i]);
            if (i != self && w && w->className == WC_BUTTON && kindOf(w->style) == BS_AUTORADIOBUTTON)
                others.push_back(siblings[i]);
        }
    }
    // Clearing comes first, so the group is briefly without a check rather than with two.
    for (HWND other : others)
        setCheck(other, 0);
    setCheck(button, 1);
}

void ButtonWindow::click(HWND button)
{
    ULONG style = ControlWindow::style(button);
    switch (kindOf(style)) {
    // A push button returns here: its owner gets the posted message and no BN_CLICKED.
    case BS_PUSHBUTTON:
        postCommand(button, style);
        return;
    case BS_AUTOCHECKBOX:
        // Any nonzero state counts as checked, so 2 also goes to 0.
        setCheck(button, ControlWindow::state(button).checkState ? 0 : 1);
        break;
    case BS_AUTORADIOBUTTON:
        checkInGroup(button);
        break;
    // Other kinds keep their check state, and the owner just hears of the click.
    default:
        break;
    }
    // Sent after the state has changed, so an owner that queries the button now sees the new
    // check.
    ControlWindow::notifyOwner(button, BN_CLICKED, MPFROMHWND(button));
}

// The user clicks the button: it takes the focus first (the control left
// hears of it before the click), then clicks if it still can.
void ButtonWindow::press(HWND button)
{
    if (!(ControlWindow::style(button) & BS_NOPOINTERFOCUS))
        ControlWindow::takeFocus(button);
    // The style is read afresh because the focus change can make the owner disable or destroy the
    // button.
    ULONG style = ControlWindow::style(button);
    if (WinIsWindow(0, button) && !(style & WS_DISABLED))
        click(button);
}

// The space bar clicks; other keys go to the owner.
MRESULT ButtonWindow::key(HWND button, MPARAM mp1, MPARAM mp2)
{
    USHORT flags = SHORT1FROMMP(mp1);
    // The space bar may come as a virtual key or as a character, and either form is enough.
    bool space = ((flags & KC_VIRTUALKEY) && SHORT2FROMMP(mp2) == VK_SPACE) ||
                 ((flags & KC_CHAR) && SHORT1FROMMP(mp2) == ' ');
    // Only the key going down clicks; its release is passed on like other keys, so one stroke does
    // not click twice.
    if (space && !(flags & KC_KEYUP)) {
        click(button);
        return MRFROMLONG(TRUE);
    }
    return ControlWindow::passKey(button, mp1, mp2);
}

MRESULT ButtonWindow::proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case BM_SETCHECK:
        return setCheck(hwnd, SHORT1FROMMP(mp1));
    case BM_QUERYCHECK:
        return MRFROMSHORT(ControlWindow::state(hwnd).checkState);
    // BM_CLICK clicks without taking the focus or checking WS_DISABLED, unlike WMP_PRESSBUTTON,
    // which goes through press.
    case BM_CLICK:
        click(hwnd);
        return nullptr;
    case WMP_PRESSBUTTON:
        press(hwnd);
        return nullptr;
    case WMP_FOCUSCONTROL:
        ControlWindow::takeFocus(hwnd);
        return nullptr;
    case WM_CHAR:
        return key(hwnd, mp1, mp2);
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}
