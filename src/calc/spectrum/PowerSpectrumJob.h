// The running power spectrum calculation: its confirmed parameters, as the
// kernel takes them.
#pragma once

#include "calc/spectrum/PowerSpectrumKernel.h"
#include "plot/CalculationJob.h"

struct PowerSpectrumJob : CalculationJob {
    PowerSpectrumInput input;
    // The scale the points were drawn with; written before the job is
    // finished, read only once it is.
    SpectrumScaling scaling;
};
