// The running cobweb animation: its lambda and picture size, its start
// values, and the settings and requests the window thread changes while
// the drawing thread polls them.
#pragma once

#include <atomic>
#include <cstdint>

#include "calc/construction/StartValueList.h"
#include "plot/CalculationJob.h"

// How the drawing thread waits between cycles.
constexpr std::int32_t DELAY_KEY_PRESS = 0;
constexpr std::int32_t DELAY_TIME = 1;

struct GraphicConstructionJob : CalculationJob {
    std::atomic<std::int32_t> delayMode{DELAY_TIME};
    std::atomic<std::int32_t> delayMs{500};
    long double lambda = 4.0L;
    StartValueList startValues;
    std::atomic<std::int32_t> keyPresses{0};
    std::atomic<std::int32_t> iterateN{1};
    std::atomic<std::int32_t> redrawRequested{0};
    std::atomic<std::int32_t> paused{0};
};

// Passes the delay settings to the running animation.
inline void setDelay(GraphicConstructionJob& job, std::int32_t delayMode, std::int32_t delayMs)
{
    job.delayMode = delayMode;
    job.delayMs = delayMs;
}
