/*
 * Stores a frame's status text, timed note and progress in its window record and reads them back
 * under the desktop's lock. The setters tell the desktop of a Status change; the queries work out
 * what the line shows at the moment of the call. For a handle that is no frame the setters return
 * FALSE and the queries give an empty text or no progress.
 */
#include "platform/win/StatusLine.h"

#include <algorithm>
#include <cstring>

#include "platform/win/Desktop.h"

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

Desktop& desk()
{
    return Desktop::instance();
}

// The client of a frame (the caller holds the lock).
Window* clientOf(Window& frame)
{
    for (HWND child : frame.children) {
        Window* c = desk().find(child);
        if (c && c->id == FID_CLIENT)
            return c;
    }
    return nullptr;
}

}  // namespace

BOOL WinSetStatusText(HWND hwnd, PCSZ text)
{
    Guard guard(desk().lock());
    Window* frame = desk().findFrame(hwnd);
    if (!frame)
        return FALSE;
    std::string now = text ? text : "";
    // An unchanged text sends no notification but still counts as success.
    if (frame->frame.statusText != now) {
        frame->frame.statusText = std::move(now);
        desk().notify(hwnd, DesktopChange::Status);
    }
    return TRUE;
}

BOOL WinSetStatusNote(HWND hwnd, PCSZ note, ULONG durationMs)
{
    Guard guard(desk().lock());
    Window* frame = desk().findFrame(hwnd);
    if (!frame)
        return FALSE;
    frame->frame.statusNote = note ? note : "";
    // The steady clock keeps a change of the system time from stretching or cutting the note. A
    // new note replaces the text and the deadline together.
    frame->frame.statusNoteUntil = std::chrono::steady_clock::now() + std::chrono::milliseconds(durationMs);
    desk().notify(hwnd, DesktopChange::Status);
    return TRUE;
}

BOOL WinSetStatusProgress(HWND hwnd, LONG percent)
{
    if (percent != STATUS_NO_PROGRESS && (percent < 0 || percent > 100))
        return FALSE;
    Guard guard(desk().lock());
    Window* frame = desk().findFrame(hwnd);
    if (!frame)
        return FALSE;
    if (frame->frame.statusProgress != percent) {
        frame->frame.statusProgress = percent;
        desk().notify(hwnd, DesktopChange::Status);
    }
    return TRUE;
}

LONG WinQueryStatusText(HWND hwnd, LONG bufferLength, PSZ buffer)
{
    if (bufferLength <= 0 || !buffer)
        return 0;
    Guard guard(desk().lock());
    Window* frame = desk().findFrame(hwnd);
    std::size_t n = 0;
    if (frame) {
        // Copied while the lock is held, since another thread may set the text meanwhile.
        const std::string& text = frame->frame.shownStatus(std::chrono::steady_clock::now());
        n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(bufferLength - 1));
        std::memcpy(buffer, text.data(), n);
    }
    // n is still 0 when hwnd is no frame, so the caller gets an empty string.
    buffer[n] = '\0';
    return static_cast<LONG>(n);
}

LONG WinQueryStatusProgress(HWND hwnd)
{
    Guard guard(desk().lock());
    Window* frame = desk().findFrame(hwnd);
    return frame ? frame->frame.statusProgress : STATUS_NO_PROGRESS;
}

LONG WinQueryShownProgress(HWND hwnd)
{
    Guard guard(desk().lock());
    Window* frame = desk().findFrame(hwnd);
    if (!frame)
        return STATUS_NO_PROGRESS;
    Window* client = clientOf(*frame);
    Window* active = client ? desk().findFrame(client->activeChild) : nullptr;
    // An active frame without progress answers STATUS_NO_PROGRESS; the outer frame's own value is
    // not used in its place.
    return active ? active->frame.statusProgress : frame->frame.statusProgress;
}
