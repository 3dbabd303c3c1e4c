// The process-wide critical section behind DosEnterCritSec/DosExitCritSec.
// Drawing on a presentation space takes the same mutex, so a thread inside
// the critical section keeps every other drawing thread out.
#pragma once

#include <mutex>

class CriticalSection {
public:
    // The one recursive mutex of the critical section.
    static std::recursive_mutex& mutex();

    // Enters once more on the calling thread.
    static void enter();
    // Leaves one level entered with enter(); false when this thread has
    // no level left to leave.
    static bool exit();
    // Levels the calling thread has entered with enter().
    static int depth();
    // Leaves every level the calling thread still holds (thread end).
    static void releaseAll();
};
