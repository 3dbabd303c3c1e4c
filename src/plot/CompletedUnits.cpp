#include "plot/CompletedUnits.h"

CompletedUnits::CompletedUnits(std::size_t slots) : doneUnit_(slots, 0) {}

void CompletedUnits::markDone(std::size_t unit)
{
    std::lock_guard<std::mutex> guard(lock_);
    doneUnit_[unit % doneUnit_.size()] = unit + 1;
    changed_.notify_all();
}

bool CompletedUnits::isDone(std::size_t unit)
{
    std::lock_guard<std::mutex> guard(lock_);
    return doneUnit_[unit % doneUnit_.size()] == unit + 1;
}

void CompletedUnits::waitFor(std::size_t unit)
{
    std::unique_lock<std::mutex> wait(lock_);
    changed_.wait(wait, [&] { return doneUnit_[unit % doneUnit_.size()] == unit + 1; });
}
