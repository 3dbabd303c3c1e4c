/*
 * Runs the file dialog as a modal loop around a FileDialogState that run() shares with the window
 * through its extra pointer. Esc or a WMP_ENDFILEDLG message reaches finish(), which records the
 * outcome and sets dismissed; the loop sees that, and run() copies the result into the caller's
 * FILEDLG. A refused name leaves the loop running and puts a note in the state, which
 * WinQueryFileDlgNote reads. The state is read and changed under the desktop lock once the window
 * holds it.
 */
#include "platform/win/FileDialogWindow.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/base/CallEntry.h"
#include "platform/win/Desktop.h"
#include "platform/win/ModalLoop.h"
#include "platform/win/MessageBoxWindow.h"
#include "platform/win/WinApi.h"
#include "platform/win/WindowOps.h"

namespace {

// A name that does not fit the dialog's buffer is handed back empty rather
// than cut: a cut name would name another file, or one in another folder,
// while an empty one cannot be opened.
void storeFileName(FILEDLG& dialog, const std::string& name)
{
    // The strict comparison leaves room for the terminator: a name of exactly CCHMAXPATH
    // characters is already too long.
    const std::string& fitting = name.size() < static_cast<std::size_t>(CCHMAXPATH) ? name : std::string();
    std::memcpy(dialog.szFullFile, fitting.c_str(), fitting.size() + 1);
}

} // namespace

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

Desktop& desk()
{
    return Desktop::instance();
}

// The caller must hold the desktop lock while it uses the result. The cast does not check the
// window's class, so hwnd has to be a file dialog; the result is null until run() has attached the
// state.
FileDialogState* stateOf(HWND hwnd)
{
    Window* window = desk().find(hwnd);
    return window ? static_cast<FileDialogState*>(window->extra.get()) : nullptr;
}

// A dialog that takes new files only keeps an existing name from its
// caller: it says so and stays open.
bool refusesExisting(HWND hwnd, FileDialogState& state, const std::string& path)
{
    // With an error code exists() does not throw; when the check itself fails it returns false and
    // the name is accepted.
    std::error_code error;
    if (!(state.flags & FDS_REFUSE_EXISTING) || !std::filesystem::exists(path, error))
        return false;
    state.note = std::filesystem::path(path).filename().string() + " exists: choose another name";
    // The count tells two refusals of the same name apart, as their notes are equal.
    ++state.refusals;
    desk().notify(hwnd, DesktopChange::Text);
    return true;
}

// Ends the dialog; with OK the path (a heap copy handed over in mp2)
// becomes its full file name.
void finish(HWND hwnd, LONG result, std::string* path)
{
    Guard guard(desk().lock());
    FileDialogState* state = stateOf(hwnd);
    // The first ending wins: messages that arrive after the dialog was dismissed change nothing.
    if (!state || state->dismissed)
        return;
    // OK without a path counts as cancel, as does any result other than DID_FILEDLG_OK.
    const bool chosen = result == DID_FILEDLG_OK && path;
    if (chosen && refusesExisting(hwnd, *state, *path))
        return;
    state->result = chosen ? DID_FILEDLG_OK : DID_FILEDLG_CANCEL;
    if (state->result == DID_FILEDLG_OK)
        state->fileName = *path;
    state->dismissed = true;
}

}  // namespace

MRESULT FileDialogWindow::proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WMP_ENDFILEDLG: {
        // Takes ownership before finish() runs, so the string is freed even when the name is
        // refused or the dialog has already ended. The sender must not use it afterwards.
        std::unique_ptr<std::string> path(static_cast<std::string*>(PVOIDFROMMP(mp2)));
        finish(hwnd, static_cast<LONG>(LONGFROMMP(mp1)), path.get());
        return nullptr;
    }
    case WM_CHAR:
        if (!(SHORT1FROMMP(mp1) & KC_KEYUP) && SHORT2FROMMP(mp2) == VK_ESC)
            finish(hwnd, DID_FILEDLG_CANCEL, nullptr);
        return nullptr;
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

HWND FileDialogWindow::run(HWND owner, FILEDLG* dialog)
{
    auto state = std::make_shared<FileDialogState>();
    state->title = dialog->pszTitle ? dialog->pszTitle : "";
    state->okButton = dialog->pszOKButton ? dialog->pszOKButton : "";
    state->fileName = dialog->szFullFile;
    state->flags = dialog->fl;
    LONG cx = 400;
    LONG cy = 300;
    LONG sx = desk().sysValue(SV_CXSCREEN);
    LONG sy = desk().sysValue(SV_CYSCREEN);
    beginModal(owner);
    HWND hwnd = winops::createWindow(HWND_DESKTOP, WC_FILEDLG, state->title.c_str(), 0, (sx - cx) / 2,
                                     (sy - cy) / 2, cx, cy, owner, HWND_TOP, 0, nullptr);
    // Set before the window is checked, so a caller whose dialog could not be created also reads a
    // cancel.
    dialog->lReturn = DID_FILEDLG_CANCEL;
    if (hwnd) {
        {
            Guard guard(desk().lock());
            // Attached while the window is still hidden; messages handled during its creation find
            // no state.
            desk().find(hwnd)->extra = state;
        }
        winops::setWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ZORDER);
        // If the loop ends through WM_QUIT instead, the result still has its initial value,
        // DID_FILEDLG_CANCEL.
        ModalLoop::run([&] {
            Guard guard(desk().lock());
            return state->dismissed;
        });
        {
            Guard guard(desk().lock());
            dialog->lReturn = state->result;
            if (state->result == DID_FILEDLG_OK)
                storeFileName(*dialog, state->fileName);
        }
        winops::destroyWindow(hwnd);
    }
    endModal(owner);
    // The window is already destroyed; a nonzero handle only tells the caller that the dialog was
    // created.
    return hwnd;
}

LONG WinQueryFileDlgNote(HWND hwnd, LONG bufferLength, PSZ buffer)
{
    if (bufferLength <= 0 || !buffer)
        return 0;
    Guard guard(desk().lock());
    Window* window = desk().find(hwnd);
    const FileDialogState* state =
        window && window->className == WC_FILEDLG ? static_cast<FileDialogState*>(window->extra.get()) : nullptr;
    std::size_t n = 0;
    if (state) {
        // One byte is kept for the terminator: a note of 30 characters and a buffer of 10 give 9
        // characters, and 9 is returned.
        n = std::min<std::size_t>(state->note.size(), static_cast<std::size_t>(bufferLength - 1));
        std::memcpy(buffer, state->note.data(), n);
    }
    buffer[n] = '\0';
    return static_cast<LONG>(n);
}

HWND WinFileDlg(HWND /*parent*/, HWND owner, FILEDLG* dialog)
{
    // The calling thread needs a message queue because the modal loop runs in it.
    if (platformCallFails("WinFileDlg") || !dialog || !Desktop::currentQueue())
        return NULLHANDLE;
    return FileDialogWindow::run(owner, dialog);
}
