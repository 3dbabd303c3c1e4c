// The exit list and process exit.
#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

#include "platform/dos/DosApi.h"
#include "platform/base/CallEntry.h"

namespace {

using ExitRoutine = void (*)(ULONG);

// The mutex is allocated once and never deleted, so it still exists for calls made during static
// destruction.
std::mutex& exitListLock()
{
    static std::mutex* lock = new std::mutex;
    return *lock;
}

// Registered routines in registration order; guarded by exitListLock().
std::vector<ExitRoutine>& exitList()
{
    static std::vector<ExitRoutine>* list = new std::vector<ExitRoutine>;
    return *list;
}

std::atomic<bool> exitRequested{false};
std::atomic<ULONG> exitCode{0};
std::atomic<void (*)(ULONG)> exitHook{nullptr};

} // namespace

APIRET DosExitList(ULONG orderCode, void (*routine)(ULONG))
{
    if (platformCallFails("DosExitList"))
        return ERROR_INVALID_PARAMETER;
    // The high byte of an add is an ordering hint; routines run in
    // registration order regardless.
    const ULONG function = orderCode & 0xFF;
    // This returns before the null check, so a routine reporting that it has finished may pass
    // null; the list is not touched.
    if (function == EXLST_EXIT)
        return NO_ERROR;
    if ((function != EXLST_ADD && function != EXLST_REMOVE) || routine == nullptr)
        return ERROR_INVALID_PARAMETER;

    std::lock_guard<std::mutex> guard(exitListLock());
    std::vector<ExitRoutine>& list = exitList();
    auto it = std::find(list.begin(), list.end(), routine);
    // Adding a routine twice succeeds but keeps its first place, so it runs once. An order code of
    // 0x0201 is masked to 1 and lands here.
    if (function == EXLST_ADD) {
        if (it == list.end())
            list.push_back(routine);
        return NO_ERROR;
    }
    if (it == list.end())
        return ERROR_INVALID_PARAMETER;
    list.erase(it);
    return NO_ERROR;
}

void runExitList(ULONG reason)
{
    std::vector<ExitRoutine> routines;
    {
        std::lock_guard<std::mutex> guard(exitListLock());
        // Swapping takes the whole list in one step, so a second call finds it empty. A routine
        // added during the run waits for the next call, and removing one already taken fails
        // without stopping it.
        routines.swap(exitList());
    }
    // Run outside the lock: a routine may itself call DosExitList.
    for (ExitRoutine routine : routines)
        routine(reason);
}

APIRET DosExit(ULONG action, ULONG result)
{
    if (platformCallFails("DosExit"))
        return ERROR_INVALID_PARAMETER;
    if (action != EXIT_PROCESS)
        return ERROR_INVALID_PARAMETER;
    // The code is stored before the flag, so a thread that sees the flag set does not read the
    // code from before this exit.
    exitCode.store(result);
    exitRequested.store(true);
    runExitList(TC_EXIT);
    // The hook is loaded once, so the pointer tested is the one called even if it is replaced
    // meanwhile.
    if (void (*hook)(ULONG) = exitHook.load())
        hook(result);
    return NO_ERROR;
}

bool processExitRequested(ULONG* code)
{
    if (!exitRequested.load())
        return false;
    if (code != nullptr)
        *code = exitCode.load();
    return true;
}

// The exit list and the hook stay as they are; only the recorded request is cleared.
void resetProcessExit()
{
    exitRequested.store(false);
    exitCode.store(0);
}

void setProcessExitHook(void (*hook)(ULONG code))
{
    exitHook.store(hook);
}
