// The running bifurcation calculation: its confirmed parameters, as the
// kernel takes them.
#pragma once

#include "calc/bifurcation/BifurcationKernel.h"
#include "plot/CalculationJob.h"

struct LogisticMapJob : CalculationJob {
    BifurcationInput input;
};
