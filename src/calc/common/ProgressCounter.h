// The progress percentage of a calculation: a 32-bit float that grows by
// 100 / steps per step, reported whenever its truncated value changes and is
// a multiple of the reporting interval.
#pragma once

#include <cstdint>

// Reporting intervals in percent.
constexpr std::int32_t kPostEveryFivePercent = 5;
constexpr std::int32_t kPostEveryPercent = 1;

struct ProgressCounter {
    // A counter at 0 % for a calculation of `steps` steps.
    ProgressCounter(std::int32_t steps, std::int32_t postEvery);

    // Called at the top of each step: true, with the percentage in
    // percentToPost, when it is due for posting (then it counts as posted).
    bool next(std::int32_t& percentToPost);

    // Moves the percentage on by one step (32-bit float addition).
    void advance();

    float progress = 0.0f;
    float progressStep;
    std::int32_t postEvery;
    std::int32_t lastPosted = -1;
};

// The bifurcation diagram's interval: every percent when
// width × (transient + plot) exceeds 5000000 iterations (the sum as a 32-bit
// integer, the product in floating point), otherwise every 5 percent.
std::int32_t postEveryFor(std::int32_t width, std::int32_t transientIterations,
                          std::int32_t plotIterations);
