#include "platform/input/InputRouter.h"

#include <string>

#include "platform/win/ControlTypes.h"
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

bool samePoint(POINTL a, POINTL b)
{
    return a.x == b.x && a.y == b.y;
}

// Moves the pointer to a screen position (a held button notes the motion);
// returns the window under it and the position in that window's coordinates.
HWND pointerTo(POINTL screen, POINTL* local)
{
    Guard guard(desk().lock());
    desk().pointer = screen;
    ButtonPress& press = desk().button1;
    if (press.window && !samePoint(press.at, screen))
        press.moved = true;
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

// The window the pointer was over is told that it left, once the pointer
// is over another window or none.
void noteWindowUnder(HWND under)
{
    HWND left;
    {
        Guard guard(desk().lock());
        left = desk().pointerWindow;
        desk().pointerWindow = under;
    }
    if (left && left != under)
        post(left, WMP_POINTERLEAVE, nullptr, nullptr);
}

// Moves the pointer to a point given in `hwnd`'s coordinates; returns the
// window under it (0 when there is none) and the point in its coordinates.
HWND pointTo(HWND hwnd, LONG x, LONG y, POINTL* local)
{
    POINTL screen;
    if (!toScreen(hwnd, x, y, &screen))
        return NULLHANDLE;
    HWND under = pointerTo(screen, local);
    noteWindowUnder(under);
    return under;
}

// The window that takes a press at a point given in `hwnd`'s coordinates,
// with the pointer moved there; 0 when the window under it takes no input
// now (a system-modal window elsewhere sounds the alarm).
HWND pressWindowAt(HWND hwnd, LONG x, LONG y, POINTL* local)
{
    HWND under = pointTo(hwnd, x, y, local);
    if (!under || InputRouter::refuseHeldPress(under) || !InputRouter::accepts(under))
        return NULLHANDLE;
    return under;
}

// Where a pointer move over `under` goes: a system-modal window holding the
// input gets every move, in its own coordinates.
HWND moveTarget(HWND under, POINTL* local)
{
    Guard guard(desk().lock());
    HWND modal = desk().sysModal;
    if (!modal || winops::isDescendant(under, modal))
        return InputRouter::accepts(under) ? under : NULLHANDLE;
    Window* window = desk().find(modal);
    if (!window || !InputRouter::accepts(modal))
        return NULLHANDLE;
    POINTL origin = winops::screenOrigin(*window);
    *local = POINTL{desk().pointer.x - origin.x, desk().pointer.y - origin.y};
    return modal;
}

// The window that gets keys: the focus window, or the system-modal window
// while the focus lies outside it; 0 when it takes no input now.
HWND keyTarget()
{
    Guard guard(desk().lock());
    HWND target = desk().focus;
    HWND modal = desk().sysModal;
    if (modal && (!target || !winops::isDescendant(target, modal)))
        target = modal;
    return target && InputRouter::accepts(target) ? target : NULLHANDLE;
}

// A button press activates the frame that holds the window, with every
// frame around it; the frame's own thread then gives it the focus (the
// press comes from a thread that must not wait for it).
void activateFrameOf(HWND hwnd)
{
    HWND frame = winops::enclosingFrame(hwnd);
    if (!frame)
        return;
    winops::setWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_ZORDER);
    winops::activate(frame);
    post(frame, WMP_FOCUSFRAME, nullptr, nullptr);
}

HWND controlOf(HWND frame, ULONG id)
{
    return winops::frameControl(frame, id);
}

// A shown dialog control of the class that may take input now.
bool controlReachable(HWND control, PCSZ className)
{
    {
        Guard guard(desk().lock());
        Window* window = desk().find(control);
        if (!window || window->className != className || !winops::visibleChain(*window))
            return false;
    }
    return InputRouter::accepts(control);
}

bool postKey(HWND hwnd, USHORT flags, MPARAM mp2)
{
    return post(hwnd, WM_CHAR, MPFROM2SHORT(flags, 1), mp2) &&
           post(hwnd, WM_CHAR, MPFROM2SHORT(flags | KC_KEYUP, 1), mp2);
}

}  // namespace

bool InputRouter::accepts(HWND hwnd)
{
    Guard guard(desk().lock());
    Window* window = desk().find(hwnd);
    if (!window || !winops::enabledChain(*window))
        return false;
    return !heldBySysModal(hwnd);
}

bool InputRouter::heldBySysModal(HWND hwnd)
{
    Guard guard(desk().lock());
    return desk().sysModal && !winops::isDescendant(hwnd, desk().sysModal);
}

bool InputRouter::refuseHeldPress(HWND hwnd)
{
    Guard guard(desk().lock());
    if (!heldBySysModal(hwnd))
        return false;
    desk().alarms.push_back(WA_WARNING);
    desk().notify(HWND_DESKTOP, DesktopChange::MessageBox);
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

bool InputRouter::placeFrame(HWND frame, LONG x, LONG y, LONG cx, LONG cy)
{
    if (!accepts(frame))
        return false;
    return post(frame, WMP_SETFRAMEPOS, MPFROM2SHORT(x, y), MPFROM2SHORT(cx, cy));
}

bool InputRouter::minMaxFrame(HWND frame, ULONG swpFlag)
{
    if (!accepts(frame))
        return false;
    return post(frame, WMP_MINMAX, MPFROMLONG(swpFlag), nullptr);
}

bool InputRouter::reportRulerRoom(HWND frame, LONG cx, LONG cy)
{
    return post(frame, WMP_RULERROOM, MPFROM2SHORT(cx, cy), nullptr);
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
    POINTL local;
    HWND under = pointTo(hwnd, x, y, &local);
    HWND target = under ? moveTarget(under, &local) : NULLHANDLE;
    return target && post(target, WM_MOUSEMOVE, packPoint(local), MPFROM2SHORT(0, 0));
}

bool InputRouter::buttonDown(HWND hwnd, LONG x, LONG y, ClickKind kind)
{
    POINTL local;
    HWND under = pressWindowAt(hwnd, x, y, &local);
    {
        Guard guard(desk().lock());
        desk().button1 = ButtonPress{under, desk().pointer, false, kind == ClickKind::Double};
    }
    if (!under)
        return false;
    activateFrameOf(under);
    ULONG msg = kind == ClickKind::Double ? WM_BUTTON1DBLCLK : WM_BUTTON1DOWN;
    return post(under, msg, packPoint(local), MPFROM2SHORT(0, 0));
}

// The release goes to the window under the pointer; it ends a click when the
// pointer stayed where a first press on that window left it.
bool InputRouter::buttonUp(HWND hwnd, LONG x, LONG y)
{
    POINTL local;
    HWND under = pointTo(hwnd, x, y, &local);
    ButtonPress press;
    {
        Guard guard(desk().lock());
        press = desk().button1;
        desk().button1 = ButtonPress{};
    }
    if (!under || !accepts(under))
        return false;
    MPARAM at = packPoint(local);
    if (!post(under, WM_BUTTON1UP, at, MPFROM2SHORT(0, 0)))
        return false;
    if (press.window == under && !press.moved && !press.second)
        post(under, WM_BUTTON1CLICK, at, MPFROM2SHORT(0, 0));
    return true;
}

bool InputRouter::click(HWND hwnd, LONG x, LONG y, ClickKind kind)
{
    // What follows the press may find the window gone; only the press counts.
    if (!buttonDown(hwnd, x, y, ClickKind::Single))
        return false;
    buttonUp(hwnd, x, y);
    if (kind == ClickKind::Double) {
        buttonDown(hwnd, x, y, ClickKind::Double);
        buttonUp(hwnd, x, y);
    }
    return true;
}

bool InputRouter::drag(HWND hwnd, LONG x1, LONG y1, LONG x2, LONG y2)
{
    if (!buttonDown(hwnd, x1, y1, ClickKind::Single))
        return false;
    const int steps = 4;
    for (int i = 1; i <= steps; ++i)
        movePointer(hwnd, x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps);
    return buttonUp(hwnd, x2, y2);
}

bool InputRouter::contextMenu(HWND hwnd, LONG x, LONG y)
{
    POINTL local;
    HWND under = pressWindowAt(hwnd, x, y, &local);
    if (!under)
        return false;
    return post(under, WM_CONTEXTMENU, packPoint(local), MPFROM2SHORT(TRUE, 0));
}

bool InputRouter::wheel(HWND hwnd, LONG x, LONG y, SHORT notches, USHORT modifiers)
{
    POINTL local;
    HWND under = pointTo(hwnd, x, y, &local);
    HWND target = under ? moveTarget(under, &local) : NULLHANDLE;
    return target && post(target, WMP_WHEEL, packPoint(local), MPFROM2SHORT(notches, modifiers));
}

bool InputRouter::key(USHORT virtualKey, char character, USHORT modifiers)
{
    HWND focus = keyTarget();
    if (!focus)
        return false;
    USHORT flags = (virtualKey ? KC_VIRTUALKEY : KC_CHAR) | modifiers;
    if (virtualKey && character)
        flags |= KC_CHAR;
    MPARAM mp2 = MPFROM2SHORT(static_cast<unsigned char>(character), virtualKey);
    if (!post(focus, WM_CHAR, MPFROM2SHORT(flags, 1), mp2))
        return false;
    // The press may already have closed the window (Esc in a dialog): the
    // release then has nowhere to go, which is no failure of the input.
    post(focus, WM_CHAR, MPFROM2SHORT(flags | KC_KEYUP, 1), mp2);
    return true;
}

bool InputRouter::choosePopupItem(USHORT id)
{
    HWND menu;
    HWND owner;
    {
        Guard guard(desk().lock());
        menu = desk().openPopup;
        Window* window = desk().find(menu);
        if (!window)
            return false;
        owner = window->owner;
    }
    if (!accepts(owner))
        return false;
    return post(menu, WMP_MENUSELECT, MPFROMSHORT(id), nullptr);
}

bool InputRouter::dismissPopup()
{
    Guard guard(desk().lock());
    if (!desk().openPopup)
        return false;
    HWND menu = desk().openPopup;
    desk().openPopup = NULLHANDLE;
    desk().notify(menu, DesktopChange::Menu);
    return true;
}

bool InputRouter::answerFileDialog(HWND dialog, const char* path)
{
    {
        Guard guard(desk().lock());
        Window* window = desk().find(dialog);
        if (!window || window->className != WC_FILEDLG)
            return false;
        if (desk().sysModal && !winops::isDescendant(dialog, desk().sysModal))
            return false;
    }
    if (!path)
        return post(dialog, WMP_ENDFILEDLG, MPFROMLONG(DID_FILEDLG_CANCEL), nullptr);
    auto* copy = new std::string(path);
    if (post(dialog, WMP_ENDFILEDLG, MPFROMLONG(DID_FILEDLG_OK), copy))
        return true;
    delete copy;
    return false;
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

bool InputRouter::focusControl(HWND control)
{
    bool reachable = controlReachable(control, WC_BUTTON) || controlReachable(control, WC_ENTRYFIELD) ||
                     controlReachable(control, WC_SLIDER);
    return reachable && post(control, WMP_FOCUSCONTROL, nullptr, nullptr);
}

bool InputRouter::typeText(HWND field, const std::string& text)
{
    if (!controlReachable(field, WC_ENTRYFIELD))
        return false;
    bool ok = post(field, WMP_FOCUSCONTROL, nullptr, nullptr) &&
              post(field, EM_SETSEL, MPFROM2SHORT(0, 0x7FFF), nullptr);
    if (text.empty())
        return ok && postKey(field, KC_VIRTUALKEY, MPFROM2SHORT(0, VK_BACKSPACE));
    for (char c : text)
        ok = ok && postKey(field, KC_CHAR, MPFROM2SHORT(static_cast<unsigned char>(c), 0));
    return ok;
}

bool InputRouter::pressButton(HWND button)
{
    return controlReachable(button, WC_BUTTON) && post(button, WMP_PRESSBUTTON, nullptr, nullptr);
}

bool InputRouter::moveSlider(HWND slider, SHORT position)
{
    return controlReachable(slider, WC_SLIDER) && post(slider, WMP_SLIDERMOVE, MPFROMSHORT(position), nullptr);
}
