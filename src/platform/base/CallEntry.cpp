/*
 * Holds three replaceable hooks in atomics, so platform calls on several threads can read them
 * without a lock; an empty hook means no note and no failure.
 */
#include "platform/base/CallEntry.h"

#include <atomic>

namespace {

std::atomic<CallObserver> observer{nullptr};
std::atomic<CallFaultCheck> faultCheck{nullptr};
std::atomic<CallFaultsArmed> faultsArmed{nullptr};

} // namespace

void installCallObserver(CallObserver newObserver)
{
    observer.store(newObserver, std::memory_order_release);
}

void installCallFaultCheck(CallFaultCheck check, CallFaultsArmed armed)
{
    // Stored first, so a thread that sees the new check also sees its armed test.
    faultsArmed.store(armed, std::memory_order_release);
    faultCheck.store(check, std::memory_order_release);
}

bool platformCallFails(const char* call)
{
    // The note comes before the check, so failing calls are noted too.
    if (CallObserver note = observer.load(std::memory_order_acquire))
        note(call);
    CallFaultCheck check = faultCheck.load(std::memory_order_acquire);
    return check != nullptr && check(call);
}

bool platformCallsMayFail()
{
    CallFaultsArmed armed = faultsArmed.load(std::memory_order_acquire);
    return armed != nullptr && armed();
}
