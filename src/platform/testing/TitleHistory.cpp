/*
 * Appends titles to one deque per frame and queues destroyed frames in the order they were
 * retired, with one mutex around both containers.
 */
#include "platform/testing/TitleHistory.h"

void TitleHistory::record(HWND frame, const std::string& title)
{
    std::lock_guard<std::mutex> guard(lock_);
    std::deque<std::string>& titles = titles_[frame];
    titles.push_back(title);
    if (titles.size() > TITLES_LIMIT)
        titles.pop_front();
}

void TitleHistory::retire(HWND frame)
{
    std::lock_guard<std::mutex> guard(lock_);
    // A frame without recorded titles takes no place in the queue, so it cannot push out another's
    // history.
    if (titles_.find(frame) == titles_.end())
        return;
    retired_.push_back(frame);
    if (retired_.size() > RETIRED_LIMIT) {
        // The 65th retirement drops the first one's titles.
        titles_.erase(retired_.front());
        retired_.pop_front();
    }
}

std::vector<std::string> TitleHistory::of(HWND frame) const
{
    std::lock_guard<std::mutex> guard(lock_);
    auto it = titles_.find(frame);
    if (it == titles_.end())
        return {};
    return std::vector<std::string>(it->second.begin(), it->second.end());
}

std::size_t TitleHistory::framesKept() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return titles_.size();
}
