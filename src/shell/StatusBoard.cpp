#include "shell/StatusBoard.h"

#include <mutex>

#include "platform/win/StatusLine.h"
#include "shell/ShellState.h"

namespace {

// The client whose readout is shown, under the lock that also orders the
// texts written to the main frame.
struct Board {
    std::mutex lock;
    HWND source = NULLHANDLE;
};

Board& board()
{
    static Board b;
    return b;
}

}  // namespace

void StatusBoard::showReadout(HWND client, const char* text)
{
    Board& b = board();
    std::lock_guard<std::mutex> guard(b.lock);
    const bool empty = !text || text[0] == '\0';
    if (empty && b.source != client)
        return;
    b.source = empty ? NULLHANDLE : client;
    WinSetStatusText(shellState().mainFrame, empty ? "" : text);
}

void StatusBoard::showNote(const char* text)
{
    WinSetStatusNote(shellState().mainFrame, text, NOTE_MS);
}

void StatusBoard::reset()
{
    Board& b = board();
    std::lock_guard<std::mutex> guard(b.lock);
    b.source = NULLHANDLE;
}
