// The running Liapunov exponent calculation: its confirmed parameters, as
// the kernel takes them.
#pragma once

#include "calc/liapunov/LiapunovKernel.h"
#include "plot/CalculationJob.h"

struct LiapunovJob : CalculationJob {
    LiapunovInput input;
};
