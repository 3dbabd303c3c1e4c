// Every title each frame window has shown, in order, for tests that check
// a window's progress. A frame's titles are kept while it exists and, once
// it is destroyed, while it is among the RETIRED_LIMIT frames destroyed
// last: a test can still read what a window it has just closed showed, and
// a driver that opens and closes windows for hours keeps a bounded record.
// Window handles are never reused, so a retired history is never mixed
// with a new window's.
#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/win/WinTypes.h"

class TitleHistory {
public:
    // Destroyed frames whose titles are still kept.
    static constexpr std::size_t RETIRED_LIMIT = 64;
    // Titles kept per frame: the latest ones.
    static constexpr std::size_t TITLES_LIMIT = 10000;

    void record(HWND frame, const std::string& title);
    // FRAME was destroyed: its titles go once RETIRED_LIMIT frames have
    // been destroyed after it.
    void retire(HWND frame);
    // The titles FRAME has shown, oldest first; empty when none are kept.
    std::vector<std::string> of(HWND frame) const;
    // How many frames' titles are kept, live and retired.
    std::size_t framesKept() const;

private:
    mutable std::mutex lock_;
    std::map<HWND, std::deque<std::string>> titles_;
    std::deque<HWND> retired_;
};
