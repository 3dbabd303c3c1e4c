/*
 * Runs an entry field on state kept in the desktop's Window record: the text, its limit, a
 * read-only flag and whether everything is selected. Typing goes from key() through edit() to
 * store(), and a program's text from setText() to store(), so both raise the same view notice and
 * EN_CHANGE. The new text is worked out under the desktop lock, which is released before store()
 * takes it again.
 */
#include "platform/win/EntryFieldWindow.h"

#include <algorithm>
#include <mutex>

#include "platform/win/ControlTypes.h"
#include "platform/win/ControlWindow.h"
#include "platform/win/Desktop.h"
#include "platform/win/WinApi.h"

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

Desktop& desk()
{
    return Desktop::instance();
}

// The cast matters where char is signed: bytes from 0x80 up would be negative and fail the
// comparison. With it they count as printable.
bool isPrintable(char c)
{
    return static_cast<unsigned char>(c) >= 0x20 && c != 0x7F;
}

}  // namespace

bool EntryFieldWindow::isEntryField(HWND hwnd)
{
    Guard guard(desk().lock());
    Window* window = desk().find(hwnd);
    return window && window->className == WC_ENTRYFIELD;
}

// Stores a new text, tells the view, then the owner (EN_CHANGE).
void EntryFieldWindow::store(HWND field, const std::string& text)
{
    {
        Guard guard(desk().lock());
        Window* window = desk().find(field);
        // The field may have been destroyed after the caller released the lock, so it is looked up
        // again here.
        if (!window)
            return;
        window->text = text;
        window->control.allSelected = false;
        desk().notify(field, DesktopChange::Text);
    }
    // Called once the block above has released its lock, so the owner is not notified from inside
    // that locked section.
    ControlWindow::notifyOwner(field, EN_CHANGE, MPFROMHWND(field));
}

bool EntryFieldWindow::setText(HWND field, const char* text)
{
    std::string value = text ? text : "";
    {
        Guard guard(desk().lock());
        Window* window = desk().find(field);
        if (!window)
            return false;
        // Taking the smaller size means resize() can only cut: a limit of 3 turns "abcd" into
        // "abc", while "ab" is not padded with null characters.
        value.resize(std::min<std::size_t>(value.size(), static_cast<std::size_t>(window->control.textLimit)));
    }
    store(field, value);
    return true;
}

// A character typed or the last one erased; nothing in a read-only field
// or beyond the limit.
void EntryFieldWindow::edit(HWND field, Edit edit, char character)
{
    std::string text;
    {
        Guard guard(desk().lock());
        Window* window = desk().find(field);
        if (!window || window->control.readOnly)
            return;
        // With everything selected the edit starts from an empty text: typing x over "abc" leaves
        // "x", and Backspace leaves nothing.
        text = window->control.allSelected ? std::string() : window->text;
        // Tells a Backspace that removed a selected text, which must be stored, from one in a
        // field that was already empty, which changes nothing and sends no EN_CHANGE.
        bool selectionGone = window->control.allSelected && !window->text.empty();
        if (edit == Edit::Insert) {
            // Checked after the selection is taken out, so a full field with its text selected
            // still accepts a character if the limit is above zero.
            if (text.size() >= static_cast<std::size_t>(window->control.textLimit))
                return;
            text.push_back(character);
        } else if (!text.empty()) {
            text.pop_back();
        } else if (!selectionGone) {
            return;
        }
    }
    store(field, text);
}

// Characters and Backspace edit the field; Tab, Enter, Esc and the other
// keys go to the owner.
MRESULT EntryFieldWindow::key(HWND field, MPARAM mp1, MPARAM mp2)
{
    USHORT flags = SHORT1FROMMP(mp1);
    if (flags & KC_KEYUP)
        return ControlWindow::passKey(field, mp1, mp2);
    USHORT vk = SHORT2FROMMP(mp2);
    char character = static_cast<char>(SHORT1FROMMP(mp2) & 0xFF);
    // Backspace counts as handled even when the field is read-only or empty, so its press is not
    // passed to the owner.
    if ((flags & KC_VIRTUALKEY) && vk == VK_BACKSPACE) {
        edit(field, Edit::Erase, 0);
        return MRFROMLONG(TRUE);
    }
    // Space can arrive marked as a virtual key and still has to type a character. Other virtual
    // keys are not inserted, even if they carry a character code.
    bool plainKey = !(flags & KC_VIRTUALKEY) || vk == VK_SPACE;
    if (plainKey && (flags & KC_CHAR) && isPrintable(character)) {
        edit(field, Edit::Insert, character);
        return MRFROMLONG(TRUE);
    }
    return ControlWindow::passKey(field, mp1, mp2);
}

// Returns the state from before the change, read in the same update that overwrites it.
MRESULT EntryFieldWindow::setReadOnly(HWND field, BOOL readOnly)
{
    bool previous = false;
    ControlWindow::update(field, [&](Window& w) {
        previous = w.control.readOnly;
        w.control.readOnly = readOnly != FALSE;
    });
    return MRFROMLONG(previous ? TRUE : FALSE);
}

// Selecting from the start to (at least) the end selects the whole text;
// anything else leaves the caret at the end without a selection.
MRESULT EntryFieldWindow::select(HWND field, SHORT first, SHORT last)
{
    ControlWindow::update(field, [&](Window& w) {
        // For "abc", 0 to 3 or more selects all and 0 to 2 selects nothing. An empty text with 0
        // to 0 sets the flag too, which is why edit() also checks that there was text.
        w.control.allSelected = first == 0 && last >= static_cast<LONG>(w.text.size());
    });
    return MRFROMLONG(TRUE);
}

// Losing the focus drops the selection; the owner hears of both changes.
MRESULT EntryFieldWindow::focusChanged(HWND field, Focus focus)
{
    // The selection is dropped before the owner is told, so a handler of EN_KILLFOCUS finds the
    // field without one.
    if (focus == Focus::Lost)
        ControlWindow::update(field, [](Window& w) { w.control.allSelected = false; });
    ControlWindow::notifyOwner(field, focus == Focus::Gained ? EN_SETFOCUS : EN_KILLFOCUS, MPFROMHWND(field));
    return nullptr;
}

MRESULT EntryFieldWindow::proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_CREATE:
        // The style only gives the starting state; EM_SETREADONLY later changes the flag and
        // leaves the style bits alone.
        ControlWindow::update(hwnd, [](Window& w) { w.control.readOnly = (w.style & ES_READONLY) != 0; });
        return nullptr;
    case EM_SETTEXTLIMIT:
        ControlWindow::update(hwnd, [&](Window& w) {
            // The value is read as signed and negative limits become 0, so the casts to size_t
            // elsewhere do not turn them into huge ones. A text already longer than the new limit
            // is not cut here, but edit() refuses further characters.
            w.control.textLimit = std::max<SHORT>(static_cast<SHORT>(SHORT1FROMMP(mp1)), 0);
        });
        return MRFROMLONG(TRUE);
    case EM_SETREADONLY:
        return setReadOnly(hwnd, SHORT1FROMMP(mp1));
    case EM_QUERYREADONLY:
        return MRFROMLONG(ControlWindow::state(hwnd).readOnly ? TRUE : FALSE);
    case EM_SETSEL:
        return select(hwnd, static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1)));
    case WM_SETFOCUS:
        return focusChanged(hwnd, LONGFROMMP(mp2) != FALSE ? Focus::Gained : Focus::Lost);
    case WMP_FOCUSCONTROL:
        ControlWindow::takeFocus(hwnd);
        return nullptr;
    case WM_CHAR:
        return key(hwnd, mp1, mp2);
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}
