/*
 * Keeps the orbits behind one mutex that each method holds until it returns. Answers from empty
 * and size can therefore be outdated as soon as the caller has them. The mutex is not recursive,
 * so a step passed to stepAll must not call back into the list.
 */
#include "calc/construction/StartValueList.h"

void StartValueList::append(long double x0)
{
    std::lock_guard<std::mutex> guard(lock_);
    values_.push_back(StartValue{x0, x0, x0, 0});
}

void StartValueList::clear()
{
    std::lock_guard<std::mutex> guard(lock_);
    values_.clear();
}

bool StartValueList::empty() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return values_.empty();
}

std::size_t StartValueList::size() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return values_.size();
}

std::vector<StartValue> StartValueList::values() const
{
    std::lock_guard<std::mutex> guard(lock_);
    // The copy is finished before the guard lets go of the lock.
    return std::vector<StartValue>(values_.begin(), values_.end());
}
