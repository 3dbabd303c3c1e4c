// The one door through which a user's actions enter the window system. Each
// call turns an action into the messages the platform would generate, in
// the platform's order, queued to the thread that owns the target window.
// Input to a disabled window, or to any window outside the system-modal
// window while one is set, is refused (the call returns false). While a
// system-modal window holds the input, a press outside it sounds the
// warning alarm, pointer moves go to it (in its coordinates) wherever the
// pointer is, and keys go to it unless the focus lies inside it.
#pragma once

#include <string>

#include "platform/win/WinTypes.h"

enum class ClickKind { Single, Double };

class InputRouter {
public:
    // Menu bar and system menu of a frame.
    static bool selectMenuItem(HWND frame, USHORT id);
    static bool selectSystemMenuItem(HWND frame, USHORT command);
    static bool closeFrame(HWND frame);

    // Frame moves, resizes, minimise / maximise / restore (SWP_ flag).
    static bool resizeFrame(HWND frame, LONG cx, LONG cy);
    static bool moveFrame(HWND frame, LONG x, LONG y);
    // A move and resize at once (dragging the top or left edge).
    static bool placeFrame(HWND frame, LONG x, LONG y, LONG cx, LONG cy);
    static bool minMaxFrame(HWND frame, ULONG swpFlag);
    // The room the view's rulers take beside a frame (left, below), for
    // its maximised place; not input, so taken while a dialog holds it.
    static bool reportRulerRoom(HWND frame, LONG cx, LONG cy);
    // An action on a frame's scroll bar (FID_HORZSCROLL or FID_VERTSCROLL).
    static bool scroll(HWND frame, ULONG barId, USHORT command, SHORT position);

    // Pointer: positions are in the coordinates of `hwnd`; the pointer moves
    // there and the window under it gets the message. movePointer sends
    // WM_MOUSEMOVE. buttonDown sends WM_BUTTON1DOWN, or WM_BUTTON1DBLCLK for
    // the second press of a double click; buttonUp sends WM_BUTTON1UP and,
    // when the pointer has not moved since a first press on the same
    // window, WM_BUTTON1CLICK.
    // Each of them posts WMP_POINTERLEAVE to the window the pointer was over
    // before, when the pointer is now over another window or none.
    static bool movePointer(HWND hwnd, LONG x, LONG y);
    static bool buttonDown(HWND hwnd, LONG x, LONG y, ClickKind kind);
    static bool buttonUp(HWND hwnd, LONG x, LONG y);
    // A click (down, up, click) or double click (down, up, click, double
    // click, up) at one point; true when the first press was taken.
    static bool click(HWND hwnd, LONG x, LONG y, ClickKind kind);
    // Press at the first point, moves towards the second, release there.
    static bool drag(HWND hwnd, LONG x1, LONG y1, LONG x2, LONG y2);
    static bool contextMenu(HWND hwnd, LONG x, LONG y);
    // Whole notches of the wheel (forward positive) with the pointer at a
    // point, held keys (KC_CTRL) with them, to the window under it.
    static bool wheel(HWND hwnd, LONG x, LONG y, SHORT notches, USHORT modifiers);

    // A key press and release, delivered to the focus window (or to the
    // system-modal window, see above); MODIFIERS (KC_ALT, KC_CTRL) go
    // into the key flags.
    static bool key(USHORT virtualKey, char character, USHORT modifiers = 0);

    // Chooses an item of the open popup menu (which then closes), or
    // closes it without a choice.
    static bool choosePopupItem(USHORT id);
    static bool dismissPopup();
    // Ends the open file dialog with a full file name, or cancels it when
    // path is null.
    static bool answerFileDialog(HWND dialog, const char* path);

    // Presses a message box button (0: its default button).
    static bool answerMessageBox(HWND box, ULONG button);

    // Dialog controls, each named by its window. focusControl puts the
    // focus on a button, entry field or slider; typeText puts the focus into
    // an entry field and replaces its text, one typed character at a time;
    // pressButton clicks a push button, radio button or check box (which
    // takes the focus first); moveSlider drags a slider's arm to a position.
    static bool focusControl(HWND control);
    static bool typeText(HWND field, const std::string& text);
    static bool pressButton(HWND button);
    static bool moveSlider(HWND slider, SHORT position);

    // True when input may reach this window now.
    static bool accepts(HWND hwnd);
    // True when a system-modal window holds the input and hwnd lies outside it.
    static bool heldBySysModal(HWND hwnd);
    // A press on hwnd that a system-modal window holds off: sounds the
    // warning alarm and returns true. False, and nothing happens, otherwise.
    static bool refuseHeldPress(HWND hwnd);
};
