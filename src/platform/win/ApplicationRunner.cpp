/*
 * Runs an application entry to its exit code: a requested process exit outranks main's result, and
 * a missing main gives 1.
 */
#include "platform/win/ApplicationRunner.h"

#include "platform/dos/DosApi.h"

int ApplicationRunner::run(const ApplicationEntry& entry)
{
    resetProcessExit();
    if (entry.loadResources)
        entry.loadResources();
    int code = entry.main ? entry.main() : 1;
    ULONG exitCode = 0;
    if (processExitRequested(&exitCode))
        return static_cast<int>(exitCode);
    runExitList(TC_EXIT);
    return code;
}
