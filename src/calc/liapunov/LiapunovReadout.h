// The status line's readout of a Liapunov exponent pel: the lambda of its
// column and the exponent L of its row.
#pragma once

#include <cstdint>
#include <string>

#include "calc/liapunov/LiapunovKernel.h"

struct LiapunovPlace {
    long double lambda = 0.0L; // the lambda the column was computed at
    long double lambdaStep = 0.0L;
    long double exponent = 0.0L; // the least L the picture puts into the row
    long double exponentStep = 0.0L;
};

// The place of pel (column, row); the row rule is trunc((L + span/2) × H /
// span), the axis centred on zero.
LiapunovPlace liapunovPlace(const LiapunovPlan& plan, std::int32_t column, std::int32_t row);

// "lambda = … L = …".
std::string liapunovReadout(const LiapunovInput& input, std::int32_t column, std::int32_t row);
