#include "platform/win/DialogWindow.h"

#include <mutex>

#include "platform/win/ControlTypes.h"
#include "platform/win/Desktop.h"
#include "platform/win/ModalLoop.h"
#include "platform/win/DialogBuilder.h"
#include "platform/win/DialogNavigation.h"
#include "platform/win/DialogState.h"
#include "platform/win/FrameWindow.h"
#include "platform/win/MessageBoxWindow.h"
#include "platform/win/ResourceTable.h"
#include "platform/win/WinApi.h"
#include "platform/win/WindowOps.h"

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

Desktop& desk()
{
    return Desktop::instance();
}

// Wakes a thread waiting in its dialog loop so that it looks again.
void wake(const std::shared_ptr<MessageQueue>& queue)
{
    if (queue && queue != Desktop::currentQueue())
        queue->post(QMSG{NULLHANDLE, WM_NULL, nullptr, nullptr, 0, {0, 0}, 0});
}

}  // namespace

std::shared_ptr<DialogState> DialogWindow::stateOf(HWND dialog)
{
    Guard guard(desk().lock());
    Window* window = desk().find(dialog);
    return window ? window->dialog : nullptr;
}

bool DialogWindow::isOpen(HWND hwnd)
{
    Guard guard(desk().lock());
    Window* window = desk().find(hwnd);
    return window && window->dialog && !window->dialog->dismissed && (window->style & WS_VISIBLE);
}

// Builds the dialog, remembers where the focus was, sends WM_INITDLG and,
// unless the procedure placed the focus itself, puts it on the first tab
// stop.
HWND DialogWindow::load(HWND parent, HWND owner, PFNWP proc, ULONG dialogId, PVOID createParams)
{
    std::optional<DialogTemplate> dialogTemplate = ResourceTable::instance().dialog(dialogId);
    if (!dialogTemplate || !Desktop::currentQueue())
        return NULLHANDLE;
    HWND previousFocus;
    {
        Guard guard(desk().lock());
        previousFocus = desk().focus;
    }
    HWND dialog = DialogBuilder::build(parent, owner, proc, *dialogTemplate);
    if (!dialog)
        return NULLHANDLE;
    std::shared_ptr<DialogState> state = stateOf(dialog);
    {
        Guard guard(desk().lock());
        state->previousFocus = previousFocus;
    }
    HWND first = DialogNavigation::firstTabStop(dialog);
    MRESULT focusSet = winops::sendMessage(dialog, WM_INITDLG, MPFROMHWND(first), createParams);
    bool dismissed;
    {
        Guard guard(desk().lock());
        if (!desk().find(dialog))
            return NULLHANDLE;
        dismissed = state->dismissed;
    }
    if (LONGFROMMR(focusSet) == FALSE && !dismissed)
        DialogNavigation::focusFirst(dialog);
    if ((dialogTemplate->style & WS_VISIBLE) && !dismissed)
        winops::setWindowPos(dialog, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ZORDER | SWP_ACTIVATE);
    return dialog;
}

// Dispatches the thread's messages until the dialog is dismissed or gone.
// WM_QUIT ends the loop and goes back on the queue for the loop outside.
ULONG DialogWindow::runLoop(HWND dialog, DialogState& state)
{
    ModalEnd end = ModalLoop::run([&] {
        Guard guard(desk().lock());
        return state.dismissed || !desk().find(dialog);
    });
    if (end == ModalEnd::Quit) {
        dismiss(dialog, DID_CANCEL);
        return DID_CANCEL;
    }
    Guard guard(desk().lock());
    return state.dismissed ? state.result : DID_ERROR;
}

// Shows the dialog and runs its loop with the owner disabled; afterwards the
// owner is enabled again before the focus leaves the dialog.
ULONG DialogWindow::process(HWND dialog)
{
    std::shared_ptr<DialogState> state;
    {
        Guard guard(desk().lock());
        Window* window = desk().find(dialog);
        if (!window || !window->dialog || window->dialog->processing || window->queue != Desktop::currentQueue())
            return DID_ERROR;
        state = window->dialog;
        state->processing = true;
    }
    beginModal(state->owner);
    bool show;
    {
        Guard guard(desk().lock());
        show = !state->dismissed;
    }
    if (show)
        winops::setWindowPos(dialog, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ZORDER | SWP_ACTIVATE);
    ULONG result = runLoop(dialog, *state);
    {
        Guard guard(desk().lock());
        state->processing = false;
    }
    endModal(state->owner);
    restoreFocus(dialog);
    return result;
}

// Records the result and hides the dialog; a loop waiting in another
// thread is woken, and a dialog without a loop gives the focus back now.
bool DialogWindow::dismiss(HWND dialog, ULONG result)
{
    std::shared_ptr<MessageQueue> queue;
    bool processing;
    {
        Guard guard(desk().lock());
        Window* window = desk().find(dialog);
        if (!window || !window->dialog)
            return false;
        window->dialog->result = result;
        window->dialog->dismissed = true;
        processing = window->dialog->processing;
        queue = window->queue;
    }
    winops::setWindowPos(dialog, NULLHANDLE, 0, 0, 0, 0, SWP_HIDE);
    if (processing)
        wake(queue);
    else
        restoreFocus(dialog);
    return true;
}

// The focus goes back to the owner's side: to the window that had it
// before the dialog opened when that lies in the owner's frame (a field of
// a dialog that opened this one), else to the owner, else to that window;
// unless it has already gone elsewhere. A window of another frame that had
// the focus when a new window's dialog opened does not get it back.
void DialogWindow::restoreFocus(HWND dialog)
{
    HWND target = NULLHANDLE;
    {
        Guard guard(desk().lock());
        Window* window = desk().find(dialog);
        if (!window || !window->dialog)
            return;
        HWND focus = desk().focus;
        if (focus && !winops::isDescendant(focus, dialog))
            return;
        auto usable = [&](HWND hwnd) {
            return hwnd && hwnd != HWND_DESKTOP && hwnd != HWND_OBJECT && desk().find(hwnd) &&
                   !winops::isDescendant(hwnd, dialog);
        };
        HWND previous = window->dialog->previousFocus;
        HWND owner = window->dialog->owner;
        HWND ownerFrame = usable(owner) ? winops::enclosingFrame(owner) : NULLHANDLE;
        bool previousWithOwner = ownerFrame && winops::isDescendant(previous, ownerFrame);
        if (usable(previous) && (previousWithOwner || !usable(owner)))
            target = previous;
        else if (usable(owner))
            target = owner;
    }
    winops::setFocus(target);
}

MRESULT DialogWindow::cancel(HWND dialog)
{
    return winops::sendMessage(dialog, WM_COMMAND, MPFROMSHORT(DID_CANCEL), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
}

// The dialog is destroyed while its loop runs: the loop ends.
void DialogWindow::abandon(HWND dialog)
{
    std::shared_ptr<MessageQueue> queue;
    {
        Guard guard(desk().lock());
        Window* window = desk().find(dialog);
        if (!window || !window->dialog || !window->dialog->processing)
            return;
        window->dialog->dismissed = true;
        queue = window->queue;
    }
    wake(queue);
}

MRESULT DialogWindow::defaultProc(HWND dialog, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_INITDLG:
        return MRFROMLONG(FALSE);
    case WM_COMMAND: {
        USHORT id = SHORT1FROMMP(mp1);
        if (id == DID_OK || id == DID_CANCEL)
            dismiss(dialog, id);
        return nullptr;
    }
    case WM_SYSCOMMAND:
        if (SHORT1FROMMP(mp1) == SC_CLOSE)
            return cancel(dialog);
        return FrameWindow::proc(dialog, msg, mp1, mp2);
    case WM_CLOSE:
        return cancel(dialog);
    case WM_CONTROL:
    case WM_HELP:
        return nullptr;
    case WM_CHAR:
        return DialogNavigation::key(dialog, mp1, mp2);
    case WM_DESTROY:
        abandon(dialog);
        return nullptr;
    default:
        return FrameWindow::proc(dialog, msg, mp1, mp2);
    }
}
