/*
 * Computes a tone's samples in one pass, scaling each by its distance from the nearer end.
 */
#include "platform/view/ToneSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double AMPLITUDE = 0.3 * 32767.0;
constexpr double FADE_MS = 5.0;

}  // namespace

// A sine at 30 % of full scale with a linear fade at both ends.
std::vector<std::int16_t> ToneSynth::sine(ULONG frequency, ULONG durationMs)
{
    // Multiplying before dividing keeps the fraction of a second: 80 ms gives 80 * 44100 / 1000 =
    // 3528 samples.
    std::size_t count = static_cast<std::size_t>(durationMs) * SAMPLE_RATE / 1000;
    std::vector<std::int16_t> samples(count, 0);
    // The silence keeps the full length, so the tone still takes its time.
    if (frequency == 0 || frequency * 2 >= SAMPLE_RATE)
        return samples;
    // A full fade is 220.5 samples; a tone of 100 samples fades over 50, so that the two fades do
    // not overlap.
    double fade = std::min(FADE_MS * SAMPLE_RATE / 1000.0, count / 2.0);
    double step = 2.0 * std::numbers::pi * frequency / SAMPLE_RATE;
    for (std::size_t i = 0; i < count; ++i) {
        double edge = std::min(static_cast<double>(i), static_cast<double>(count - 1 - i));
        double gain = fade > 0 ? std::min(edge / fade, 1.0) : 1.0;
        samples[i] = static_cast<std::int16_t>(std::lround(AMPLITUDE * gain * std::sin(step * i)));
    }
    return samples;
}
