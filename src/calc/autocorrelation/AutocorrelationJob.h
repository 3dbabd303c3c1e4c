// The running autocorrelation calculation: its confirmed parameters, as the
// kernel takes them.
#pragma once

#include "calc/autocorrelation/AutocorrelationKernel.h"
#include "plot/CalculationJob.h"

struct AutocorrelationJob : CalculationJob {
    AutocorrelationInput input;
};
