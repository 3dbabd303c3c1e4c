// The running invariant density calculation: its confirmed parameters, as
// the kernel takes them.
#pragma once

#include "calc/density/InvariantDensityKernel.h"
#include "plot/CalculationJob.h"

struct InvariantDensityJob : CalculationJob {
    InvariantDensityInput input;
};
