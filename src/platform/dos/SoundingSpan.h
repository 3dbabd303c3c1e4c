// The time a sounding tone occupies. A tone asked for while another still
// sounds merges into it instead of waiting its turn, so a thread that asks
// for a tone per point neither waits nor piles up minutes of sound.
#pragma once

#include <chrono>

#include "platform/base/BaseTypes.h"

class SoundingSpan {
public:
    using Clock = std::chrono::steady_clock;

    // True when a tone of durationMs starts sounding at `now`; false when
    // the tone sounding then takes it in.
    bool start(ULONG durationMs, Clock::time_point now = Clock::now());
    // Forgets the tone sounding now.
    void reset();

private:
    Clock::time_point until_{};
};
