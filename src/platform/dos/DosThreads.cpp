// Threads and the critical section.
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <memory>

#include "platform/dos/CriticalSection.h"
#include "platform/dos/DosApi.h"
#include "platform/dos/ThreadRegistry.h"
#include "platform/base/CallEntry.h"

namespace {

// Smallest stack a thread gets: the application names sizes meant for a
// platform with far smaller frames than ours.
constexpr std::size_t kMinStackBytes = 1024 * 1024;

struct ThreadStart {
    void (*start)(void*);
    void* arg;
};

// Runs the application's start routine; a thread that ends inside the
// critical section leaves it, as the platform does.
void runThreadStart(void* startPtr)
{
    std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(startPtr));
    start->start(start->arg);
    CriticalSection::releaseAll();
}

// Stack size for a request of REQUESTED bytes: at least the minimum this
// platform needs, rounded up to whole pages.
std::size_t stackBytesFor(ULONG requested)
{
    const long pageSize = sysconf(_SC_PAGESIZE);
    const std::size_t page = pageSize > 0 ? static_cast<std::size_t>(pageSize) : 4096;
    const std::size_t systemMin = static_cast<std::size_t>(PTHREAD_STACK_MIN);
    const std::size_t size = std::max({static_cast<std::size_t>(requested), kMinStackBytes, systemMin});
    return (size + page - 1) / page * page;
}

} // namespace

TID beginThread(void (*start)(void*), ULONG stackSize, void* arg)
{
    if (platformCallFails("beginThread"))
        return 0;
    if (start == nullptr)
        return 0;
    auto launch = std::make_unique<ThreadStart>(ThreadStart{start, arg});
    const TID tid = ThreadRegistry::instance().startThread(&runThreadStart, launch.get(),
                                                           stackBytesFor(stackSize));
    if (tid != 0)
        launch.release();
    return tid;
}

APIRET DosWaitThread(TID* tid, ULONG option)
{
    if (platformCallFails("DosWaitThread"))
        return ERROR_INVALID_THREADID;
    if (tid == nullptr || (option != DCWW_WAIT && option != DCWW_NOWAIT))
        return ERROR_INVALID_PARAMETER;
    ThreadRegistry& registry = ThreadRegistry::instance();
    const bool block = option == DCWW_WAIT;
    if (block && *tid == registry.currentTid())
        return ERROR_INVALID_THREADID;
    switch (registry.waitThread(*tid, block)) {
    case ThreadWait::Ended:
        return NO_ERROR;
    case ThreadWait::Running:
        return ERROR_THREAD_NOT_TERMINATED;
    case ThreadWait::Unknown:
        break;
    }
    return ERROR_INVALID_THREADID;
}

APIRET DosEnterCritSec()
{
    if (platformCallFails("DosEnterCritSec"))
        return ERROR_INVALID_PARAMETER;
    CriticalSection::enter();
    return NO_ERROR;
}

APIRET DosExitCritSec()
{
    if (platformCallFails("DosExitCritSec"))
        return ERROR_NOT_OWNER;
    return CriticalSection::exit() ? NO_ERROR : ERROR_NOT_OWNER;
}
