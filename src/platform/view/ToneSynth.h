// The samples of a beep: a sine of the beep's frequency, 16-bit mono,
// faded in and out over a few milliseconds so that it starts and stops
// without a click.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/BaseTypes.h"

class ToneSynth {
public:
    static constexpr unsigned SAMPLE_RATE = 44100;

    // Samples for a tone of `frequency` Hz lasting `durationMs`; tones above
    // half the sample rate are silent.
    static std::vector<std::int16_t> sine(ULONG frequency, ULONG durationMs);
};
