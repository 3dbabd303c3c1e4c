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

APIRET DosBeep(ULONG frequency, ULONG duration)
{
    if (platformCallFails("DosBeep"))
        return ERROR_INVALID_PARAMETER;
    BeepRecorder& recorder = BeepRecorder::instance();
    recorder.record(frequency, duration);
    recorder.sound(frequency, duration);
    if (recorder.timing() == BeepTiming::Real && duration > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(duration));
    return NO_ERROR;
}
