/*
 * Runs message boxes as modal windows and provides the owner and focus handling that goes with
 * them. MessageBoxWindow::run creates the window, attaches a MessageBoxState and loops until the
 * box's procedure, by way of dismiss, marks that state dismissed; the result is then read from it.
 * The desktop lock guards the state, which the procedure reaches through the window's extra
 * pointer. Calls to beginModal and endModal must be paired, because they count the modal windows
 * that disable one owner.
 */
#include "platform/win/MessageBoxWindow.h"

#include "platform/dos/ThreadRegistry.h"
#include "platform/base/CallEntry.h"
#include "platform/win/Desktop.h"
#include "platform/win/ModalLoop.h"
#include "platform/win/WinApi.h"
#include "platform/win/WindowOps.h"

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

Desktop& desk()
{
    return Desktop::instance();
}

// The cast relies on extra holding a MessageBoxState, as run stores it; until then the result is
// null. Callers hold the desktop lock while they use the pointer.
MessageBoxState* stateOf(HWND hwnd)
{
    Window* window = desk().find(hwnd);
    return window ? static_cast<MessageBoxState*>(window->extra.get()) : nullptr;
}

// Ends the box with a button; 0 stands for the default button.
void dismiss(HWND hwnd, ULONG button)
{
    Guard guard(desk().lock());
    MessageBoxState* state = stateOf(hwnd);
    // The first answer wins; later ones are dropped.
    if (!state || state->dismissed)
        return;
    std::vector<ULONG> ids = MessageBoxWindow::buttons(state->style);
    if (button == 0)
        button = ids.front();
    bool known = false;
    for (ULONG id : ids)
        known = known || id == button;
    // A button that the style lacks leaves the box open, such as MBID_CANCEL for MB_YESNO.
    if (!known)
        return;
    state->result = button;
    state->dismissed = true;
}

// Cancel-like button of the style for Esc, or 0 when the box has none.
ULONG escapeButton(ULONG style)
{
    for (ULONG id : MessageBoxWindow::buttons(style)) {
        if (id == MBID_CANCEL)
            return id;
    }
    // A lone button also answers Esc, so a box with only OK returns MBID_OK. MB_YESNO has two
    // buttons and no Cancel, so it gives 0 and Esc does nothing.
    std::vector<ULONG> ids = MessageBoxWindow::buttons(style);
    return ids.size() == 1 ? ids.front() : 0;
}

}  // namespace

void restoreFocus(HWND hwnd)
{
    bool exists;
    {
        Guard guard(desk().lock());
        // An empty focus is the sign that no other window has taken it.
        exists = desk().find(hwnd) != nullptr && desk().focus == NULLHANDLE;
    }
    if (exists)
        winops::setFocus(hwnd);
}

void beginModal(HWND owner)
{
    Guard guard(desk().lock());
    Window* window = desk().find(owner);
    if (!window || owner == HWND_DESKTOP || owner == HWND_OBJECT)
        return;
    // An owner that was disabled before any modal window came is not counted, so endModal finds a
    // count of 0 and leaves it disabled.
    if (window->modalDisables == 0 && (window->style & WS_DISABLED))
        return;
    ++window->modalDisables;
    winops::enableWindow(owner, false);
}

void endModal(HWND owner)
{
    Guard guard(desk().lock());
    Window* window = desk().find(owner);
    if (!window || window->modalDisables == 0)
        return;
    // With two boxes on one owner the count goes 1, 2, then 1, 0, and only the last step enables
    // the owner again.
    if (--window->modalDisables == 0)
        winops::enableWindow(owner, true);
}

std::vector<ULONG> MessageBoxWindow::buttons(ULONG style)
{
    // Only the low four bits choose the button set; the other style bits are ignored here.
    switch (style & 0x000F) {
    case MB_OKCANCEL:
        return {MBID_OK, MBID_CANCEL};
    case MB_RETRYCANCEL:
        return {MBID_RETRY, MBID_CANCEL};
    case MB_ABORTRETRYIGNORE:
        return {MBID_ABORT, MBID_RETRY, MBID_IGNORE};
    case MB_YESNO:
        return {MBID_YES, MBID_NO};
    case MB_YESNOCANCEL:
        return {MBID_YES, MBID_NO, MBID_CANCEL};
    case MB_CANCEL:
        return {MBID_CANCEL};
    case MB_ENTER:
        return {MBID_ENTER};
    case MB_ENTERCANCEL:
        return {MBID_ENTER, MBID_CANCEL};
    default:
        // An unknown set falls back to OK, so the list is never empty and dismiss can take its
        // front element.
        return {MBID_OK};
    }
}

const char* MessageBoxWindow::buttonText(ULONG id)
{
    switch (id) {
    case MBID_OK:
        return "OK";
    case MBID_CANCEL:
        return "Cancel";
    case MBID_ABORT:
        return "Abort";
    case MBID_RETRY:
        return "Retry";
    case MBID_IGNORE:
        return "Ignore";
    case MBID_YES:
        return "Yes";
    case MBID_NO:
        return "No";
    case MBID_ENTER:
        return "Enter";
    default:
        return "";
    }
}

MRESULT MessageBoxWindow::proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WMP_DISMISSBOX:
        dismiss(hwnd, LONGFROMMP(mp1));
        return nullptr;
    case WM_CHAR: {
        // Key releases are swallowed, or one keystroke would count twice.
        if (SHORT1FROMMP(mp1) & KC_KEYUP)
            return nullptr;
        USHORT vk = SHORT2FROMMP(mp2);
        if (vk == VK_ENTER || vk == VK_NEWLINE)
            dismiss(hwnd, 0);
        else if (vk == VK_ESC) {
            // Keeps the state valid between reading its style and dismissing. The lock is
            // recursive, so dismiss can take it again.
            Guard guard(desk().lock());
            MessageBoxState* state = stateOf(hwnd);
            ULONG button = state ? escapeButton(state->style) : 0;
            if (button)
                dismiss(hwnd, button);
        }
        return nullptr;
    }
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

ULONG MessageBoxWindow::run(HWND owner, PCSZ text, PCSZ caption, ULONG id, ULONG style)
{
    // A reference to the thread's own slot, so the assignment below makes the new queue current
    // for the modal loop.
    std::shared_ptr<MessageQueue>& current = Desktop::currentQueue();
    bool temporaryQueue = !current;
    if (temporaryQueue) {
        Guard guard(desk().lock());
        current = desk().createQueue(ThreadRegistry::instance().currentTid(), 0);
        ThreadRegistry::instance().noteQueueCreated();
    }
    // Shared with the window, so the loop condition and the result can still be read if the window
    // is destroyed early.
    auto state = std::make_shared<MessageBoxState>();
    state->text = text ? text : "";
    state->caption = caption ? caption : "";
    state->style = style;
    state->id = id;
    LONG cx = 320;
    LONG cy = 120;
    LONG sx = desk().sysValue(SV_CXSCREEN);
    LONG sy = desk().sysValue(SV_CYSCREEN);
    HWND previousFocus = NULLHANDLE;
    beginModal(owner);
    // Centred on the screen: at 1024 by 768 the corner is ((1024 - 320) / 2, (768 - 120) / 2) =
    // (352, 324).
    HWND hwnd = winops::createWindow(HWND_DESKTOP, WC_MSGBOX, text, 0, (sx - cx) / 2, (sy - cy) / 2, cx, cy,
                                     owner, HWND_TOP, id, nullptr);
    ULONG result = MBID_ERROR;
    if (hwnd) {
        {
            Guard guard(desk().lock());
            desk().find(hwnd)->extra = state;
        }
        // Shown only after the state is attached, since dismiss ignores a box without one.
        winops::setWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ZORDER);
        {
            Guard guard(desk().lock());
            desk().notify(hwnd, DesktopChange::MessageBox);
            // Must be read before the box takes the focus below.
            previousFocus = desk().focus;
        }
        // Keys go to the box while it is open: Enter answers it.
        winops::setFocus(hwnd);
        // A WM_QUIT ends the loop as well; the state then still holds its initial MBID_ERROR,
        // which becomes the result.
        ModalLoop::run([&] {
            Guard guard(desk().lock());
            return state->dismissed;
        });
        {
            Guard guard(desk().lock());
            result = state->result;
        }
        // Comes before restoreFocus, which acts only when no window has the focus.
        winops::destroyWindow(hwnd);
        restoreFocus(previousFocus);
    }
    // Also reached when the window could not be created, so the owner is not left disabled.
    endModal(owner);
    if (temporaryQueue)
        WinDestroyMsgQueue(current->handle());
    return result;
}

// The parent is ignored: the box is a child of the desktop in every case.
ULONG WinMessageBox(HWND /*parent*/, HWND owner, PCSZ text, PCSZ caption, ULONG id, ULONG style)
{
    if (platformCallFails("WinMessageBox"))
        return MBID_ERROR;
    return MessageBoxWindow::run(owner, text, caption, id, style);
}
