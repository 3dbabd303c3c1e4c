#include "platform/view/ChangeInbox.h"

#include <algorithm>
#include <thread>

namespace {

// Source of the inboxes' generations, so that a thread's memory of an
// inbox that is gone never matches a new one.
std::atomic<unsigned long> nextGeneration{1};

// What the calling thread recorded last.
struct LastPels {
    HWND hwnd = NULLHANDLE;
    RECTL rect{0, 0, 0, 0};
    unsigned long generation = 0;
};

thread_local LastPels lastPels;

bool contains(const RECTL& outer, const RECTL& inner)
{
    return inner.xLeft >= outer.xLeft && inner.yBottom >= outer.yBottom && inner.xRight <= outer.xRight &&
           inner.yTop <= outer.yTop;
}

RECTL unite(const RECTL& a, const RECTL& b)
{
    return RECTL{std::min(a.xLeft, b.xLeft), std::min(a.yBottom, b.yBottom), std::max(a.xRight, b.xRight),
                 std::max(a.yTop, b.yTop)};
}

}  // namespace

ChangeInbox::ChangeInbox() : generation_(nextGeneration.fetch_add(1)) {}

ChangeInbox::Hold::Hold(std::atomic_flag& flag) : flag_(flag)
{
    while (flag_.test_and_set(std::memory_order_acquire))
        std::this_thread::yield();
}

ChangeInbox::Hold::~Hold()
{
    flag_.clear(std::memory_order_release);
}

bool ChangeInbox::markPending()
{
    bool wasEmpty = !pending_;
    pending_ = true;
    return wasEmpty;
}

bool ChangeInbox::recordStructural()
{
    Hold hold(lock_);
    batch_.structural = true;
    return markPending();
}

bool ChangeInbox::recordClipboard()
{
    Hold hold(lock_);
    batch_.structural = true;
    batch_.clipboard = true;
    return markPending();
}

// The pels were drawn before this call; if the rectangle they lie in has
// not been taken yet, the GUI thread will read them when it paints it.
bool ChangeInbox::recordPels(HWND hwnd, const RECTL& rect)
{
    if (lastPels.hwnd == hwnd && lastPels.generation == generation_.load(std::memory_order_acquire) &&
        contains(lastPels.rect, rect))
        return false;
    Hold hold(lock_);
    // Few windows draw at once: a linear search beats a map here.
    auto it = std::find_if(batch_.dirty.begin(), batch_.dirty.end(),
                           [hwnd](const std::pair<HWND, RECTL>& entry) { return entry.first == hwnd; });
    if (it == batch_.dirty.end())
        it = batch_.dirty.emplace(batch_.dirty.end(), hwnd, rect);
    else
        it->second = unite(it->second, rect);
    lastPels = LastPels{hwnd, it->second, generation_.load(std::memory_order_relaxed)};
    return markPending();
}

ChangeInbox::Batch ChangeInbox::take()
{
    Hold hold(lock_);
    Batch taken = std::move(batch_);
    batch_ = Batch{};
    pending_ = false;
    generation_.store(nextGeneration.fetch_add(1), std::memory_order_release);
    return taken;
}
