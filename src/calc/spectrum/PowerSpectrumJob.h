// The running power spectrum calculation: its confirmed parameters, as the
// kernel takes them.
#pragma once

#include "calc/spectrum/PowerSpectrumKernel.h"
#include "plot/CalculationJob.h"

struct PowerSpectrumJob : CalculationJob {
    PowerSpectrumInput input;
};
