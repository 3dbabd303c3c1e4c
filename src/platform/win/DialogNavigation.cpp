/*
 * Turns the keys a dialog receives into focus moves, button clicks and a cancel command. key()
 * picks the action, and the functions behind it read the dialog's children afresh each time, so no
 * tab order is stored between keys. Window data is read under the desktop lock, which these
 * functions release again before they move the focus, click or post.
 */
#include "platform/win/DialogNavigation.h"

#include <algorithm>
#include <mutex>

#include "platform/win/ButtonWindow.h"
#include "platform/win/ControlTypes.h"
#include "platform/win/ControlWindow.h"
#include "platform/win/Desktop.h"
#include "platform/win/EntryFieldWindow.h"
#include "platform/win/WindowOps.h"

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

Desktop& desk()
{
    return Desktop::instance();
}

// Returns a copy, so that callers can walk the list without holding the lock. A handle in it may
// be stale by the time it is used; an unknown dialog gives an empty list.
std::vector<HWND> childrenOf(HWND dialog)
{
    Guard guard(desk().lock());
    Window* window = desk().find(dialog);
    return window ? window->children : std::vector<HWND>{};
}

HWND focusWindow()
{
    Guard guard(desk().lock());
    return desk().focus;
}

}  // namespace

std::vector<HWND> DialogNavigation::tabStops(HWND dialog)
{
    std::vector<HWND> stops;
    for (HWND child : childrenOf(dialog)) {
        if ((ControlWindow::style(child) & WS_TABSTOP) && ControlWindow::canTakeFocus(child))
            stops.push_back(child);
    }
    return stops;
}

HWND DialogNavigation::firstTabStop(HWND dialog)
{
    std::vector<HWND> stops = tabStops(dialog);
    return stops.empty() ? NULLHANDLE : stops.front();
}

void DialogNavigation::focusControl(HWND control)
{
    winops::setFocus(control);
    // 0x7FFF is the largest SHORT, so the range from 0 reaches past the end of the text, which
    // EntryFieldWindow::select() takes as selecting all of it.
    if (EntryFieldWindow::isEntryField(control))
        winops::sendMessage(control, EM_SETSEL, MPFROM2SHORT(0, 0x7FFF), nullptr);
}

void DialogNavigation::focusFirst(HWND dialog)
{
    HWND first = firstTabStop(dialog);
    if (first)
        focusControl(first);
    else
        winops::setFocus(dialog);
}

// The sibling right after the label, when the label is a text static and
// the sibling an entry field.
HWND DialogNavigation::labelledField(HWND label)
{
    Guard guard(desk().lock());
    Window* window = desk().find(label);
    Window* parent = window ? desk().find(window->parent) : nullptr;
    if (!parent || window->className != WC_STATIC || (window->style & SS_PRIMARYSTYLES) != SS_TEXT)
        return NULLHANDLE;
    auto at = std::find(parent->children.begin(), parent->children.end(), label);
    // The iterator is advanced only when the label was found; a label that is the last child has
    // no field.
    if (at == parent->children.end() || ++at == parent->children.end())
        return NULLHANDLE;
    Window* next = desk().find(*at);
    return next && next->className == WC_ENTRYFIELD ? next->handle : NULLHANDLE;
}

bool DialogNavigation::focusLabelledField(HWND label)
{
    HWND field = labelledField(label);
    if (!field || !ControlWindow::canTakeFocus(field))
        return false;
    focusControl(field);
    return true;
}

void DialogNavigation::moveFocus(HWND dialog, Direction direction)
{
    std::vector<HWND> stops = tabStops(dialog);
    // The arithmetic below needs at least one stop: n - 1 would wrap and % n would divide by zero.
    if (stops.empty())
        return;
    auto at = std::find(stops.begin(), stops.end(), focusWindow());
    std::size_t n = stops.size();
    std::size_t next;
    // When the focus is on none of the stops, Next enters at the first and Previous at the last.
    // Otherwise the step wraps around: with 3 stops, Next from 2 gives (2 + 1) % 3 = 0 and
    // Previous from 0 gives (0 + 2) % 3 = 2. Adding n - 1 instead of subtracting 1 keeps the
    // unsigned index from going below zero.
    if (at == stops.end())
        next = direction == Direction::Next ? 0 : n - 1;
    else
        next = (static_cast<std::size_t>(at - stops.begin()) + (direction == Direction::Next ? 1 : n - 1)) % n;
    focusControl(stops[next]);
}

// Takes the first match in child order. A default button that cannot take the focus is passed
// over, so Enter does not click it.
HWND DialogNavigation::defaultButton(HWND dialog)
{
    for (HWND child : childrenOf(dialog)) {
        if (ButtonWindow::isPushButton(child) && (ControlWindow::style(child) & BS_DEFAULT) &&
            ControlWindow::canTakeFocus(child))
            return child;
    }
    return NULLHANDLE;
}

// Enter: the focused push button, else the default one, takes the focus
// (so the control left hears of it first) and is clicked.
void DialogNavigation::pressDefault(HWND dialog)
{
    HWND focus = focusWindow();
    // The focus belongs to the whole desktop, so a focused push button counts only if it lies
    // inside this dialog.
    bool focusIsButton = focus && winops::isDescendant(focus, dialog) && ButtonWindow::isPushButton(focus);
    HWND button = focusIsButton ? focus : defaultButton(dialog);
    if (!button)
        return;
    winops::setFocus(button);
    ButtonWindow::click(button);
}

MRESULT DialogNavigation::key(HWND dialog, MPARAM mp1, MPARAM mp2)
{
    USHORT flags = SHORT1FROMMP(mp1);
    // Acting on the press alone keeps the release of the same key from moving the focus or
    // clicking a second time.
    if ((flags & KC_KEYUP) || !(flags & KC_VIRTUALKEY))
        return MRFROMLONG(FALSE);
    switch (SHORT2FROMMP(mp2)) {
    case VK_TAB:
        moveFocus(dialog, Direction::Next);
        return MRFROMLONG(TRUE);
    case VK_BACKTAB:
        moveFocus(dialog, Direction::Previous);
        return MRFROMLONG(TRUE);
    case VK_ENTER:
    case VK_NEWLINE:
        pressDefault(dialog);
        return MRFROMLONG(TRUE);
    case VK_ESC:
        // Posted rather than sent, so this key is finished with before the dialog handles the
        // command, which may dismiss it.
        winops::postMessage(dialog, WM_COMMAND, MPFROMSHORT(DID_CANCEL), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
        return MRFROMLONG(TRUE);
    default:
        return MRFROMLONG(FALSE);
    }
}
