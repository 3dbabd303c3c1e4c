// Sleeping and beeping.
#include <chrono>
#include <thread>

#include "platform/dos/BeepRecorder.h"
#include "platform/dos/DosApi.h"
#include "platform/base/CallEntry.h"

APIRET DosSleep(ULONG ms)
{
    if (platformCallFails("DosSleep"))
        return ERROR_INVALID_PARAMETER;
    if (ms == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return NO_ERROR;
}

// The beep is recorded and sounded; the caller goes on at once.
APIRET DosBeep(ULONG frequency, ULONG duration)
{
    if (platformCallFails("DosBeep"))
        return ERROR_INVALID_PARAMETER;
    BeepRecorder::instance().beep(frequency, duration);
    return NO_ERROR;
}
