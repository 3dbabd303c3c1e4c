// The running bifurcation calculation: its confirmed parameters, as the
// kernel takes them, and how its pels are drawn.
#pragma once

#include "calc/bifurcation/BifurcationKernel.h"
#include "calc/bifurcation/BifurcationVisits.h"
#include "plot/CalculationJob.h"

struct LogisticMapJob : CalculationJob {
    BifurcationInput input;
    BifurcationShade shade = BifurcationShade::None;
};
