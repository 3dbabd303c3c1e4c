#include "platform/dos/CriticalSection.h"

namespace {

// Levels the current thread has entered through enter().
thread_local int enteredLevels = 0;

} // namespace

std::recursive_mutex& CriticalSection::mutex()
{
    // Never destroyed: detached threads may still use it during exit.
    static std::recursive_mutex* lock = new std::recursive_mutex;
    return *lock;
}

void CriticalSection::enter()
{
    mutex().lock();
    ++enteredLevels;
}

bool CriticalSection::exit()
{
    if (enteredLevels == 0)
        return false;
    --enteredLevels;
    mutex().unlock();
    return true;
}

int CriticalSection::depth()
{
    return enteredLevels;
}

void CriticalSection::releaseAll()
{
    while (exit()) {
    }
}
