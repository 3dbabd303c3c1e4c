/*
 * Keeps a single end time, so a tone that merges never lengthens the sound.
 */
#include "platform/dos/SoundingSpan.h"

bool SoundingSpan::start(ULONG durationMs, Clock::time_point now)
{
    if (now < until_)
        return false;
    until_ = now + std::chrono::milliseconds(durationMs);
    return true;
}

void SoundingSpan::reset()
{
    until_ = Clock::time_point{};
}
