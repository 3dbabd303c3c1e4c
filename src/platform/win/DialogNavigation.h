// The keyboard in dialogs: Tab and Shift+Tab move the focus along the tab
// stops in template order (an entry field reached so has its text
// selected), Enter clicks the push button that has the focus or else the
// default push button, moving the focus to it first, and Esc asks to
// cancel with WM_COMMAND DID_CANCEL. A text static right before an entry
// field in template order is that field's label: a click on it puts the
// focus into the field with its text selected.
#pragma once

#include <vector>

#include "platform/win/WinTypes.h"

class DialogNavigation {
public:
    // Handles a key the focus control passed on; FALSE when it is not one
    // of the dialog keys.
    static MRESULT key(HWND dialog, MPARAM mp1, MPARAM mp2);
    // The first control that can take the focus, or 0.
    static HWND firstTabStop(HWND dialog);
    // Puts the focus on the first tab stop, or on the dialog without one.
    static void focusFirst(HWND dialog);
    // Focuses the field the label names, its text selected; false when
    // the label names none that can take the focus.
    static bool focusLabelledField(HWND label);

private:
    enum class Direction { Next, Previous };

    static std::vector<HWND> tabStops(HWND dialog);
    // The entry field a text static labels, or 0.
    static HWND labelledField(HWND label);
    static void moveFocus(HWND dialog, Direction direction);
    static void focusControl(HWND control);
    static HWND defaultButton(HWND dialog);
    static void pressDefault(HWND dialog);
};
