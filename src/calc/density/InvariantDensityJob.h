// The running invariant density calculation: its confirmed parameters, as
// the kernel takes them.
#pragma once

#include <atomic>
#include <cstdint>

#include "calc/density/InvariantDensityKernel.h"
#include "plot/CalculationJob.h"

struct InvariantDensityJob : CalculationJob {
    InvariantDensityInput input;
    // The fullest bin once the orbit is counted, 0 before.
    std::atomic<std::int32_t> maxCount{0};
};
