/*
 * Keeps the open plot windows in one list guarded by a mutex. Changes are made under the lock and
 * announced to the main window after it is released; readers get a copy.
 */
#include "shell/PlotWindowList.h"

#include <algorithm>
#include <mutex>

#include "platform/win/WinApi.h"
#include "shell/ShellMessages.h"
#include "shell/ShellState.h"

namespace {

struct Registry {
    std::mutex lock;
    std::vector<PlotWindowEntry> entries;
};

Registry& registry()
{
    // Built on first use; C++ makes this initialisation safe between threads.
    static Registry r;
    return r;
}

// The main window rebuilds its Window menu in its own thread.
void announceChange()
{
    // Null until the main window exists, and then no message is posted.
    HWND client = shellState().mainClient.load();
    if (client)
        WinPostMsg(client, UM_WINDOWLIST, nullptr, nullptr);
}

// The title as a menu shows it: without the blanks some titles end in.
std::string trimmed(const char* title)
{
    std::string text = title ? title : "";
    // For "Map  " the last non-blank is at 2, so erasing starts at 3. With only blanks, npos + 1
    // wraps to 0 and the text becomes empty.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

} // namespace

void PlotWindowList::windowOpened(HWND frame, const char* title)
{
    {
        std::lock_guard<std::mutex> guard(registry().lock);
        registry().entries.push_back(PlotWindowEntry{frame, trimmed(title)});
    }
    announceChange();
}

void PlotWindowList::windowClosed(HWND frame)
{
    bool removed;
    {
        std::lock_guard<std::mutex> guard(registry().lock);
        auto& list = registry().entries;
        auto it = std::remove_if(list.begin(), list.end(), [&](const PlotWindowEntry& e) { return e.frame == frame; });
        // Read before the erase, which invalidates the iterator.
        removed = it != list.end();
        list.erase(it, list.end());
    }
    if (removed)
        announceChange();
}

std::vector<PlotWindowEntry> PlotWindowList::entries()
{
    std::lock_guard<std::mutex> guard(registry().lock);
    return registry().entries;
}

void PlotWindowList::reset()
{
    std::lock_guard<std::mutex> guard(registry().lock);
    registry().entries.clear();
}
