#include "plot/CompletedUnits.h"

CompletedUnits::CompletedUnits(std::size_t slots)
    : slots_(slots), doneUnit_(std::make_unique<std::atomic<std::size_t>[]>(slots))
{
    for (std::size_t i = 0; i < slots; ++i)
        doneUnit_[i].store(0, std::memory_order_relaxed);
}

// The store and the test of waiting_ are sequentially consistent, as are
// the waiter's store of waiting_ and its test of the slot: either the
// waiter sees the unit done or this thread sees the waiter and wakes it.
void CompletedUnits::markDone(std::size_t unit)
{
    doneUnit_[unit % slots_].store(unit + 1, std::memory_order_seq_cst);
    if (waiting_.load(std::memory_order_seq_cst)) {
        std::lock_guard<std::mutex> guard(lock_);
        changed_.notify_all();
    }
}

bool CompletedUnits::isDone(std::size_t unit) const
{
    return doneUnit_[unit % slots_].load(std::memory_order_acquire) == unit + 1;
}

void CompletedUnits::waitFor(std::size_t unit)
{
    std::unique_lock<std::mutex> wait(lock_);
    waiting_.store(true, std::memory_order_seq_cst);
    changed_.wait(wait, [&] {
        return doneUnit_[unit % slots_].load(std::memory_order_seq_cst) == unit + 1;
    });
    waiting_.store(false, std::memory_order_relaxed);
}
