// The status line's readout of an autocorrelation pel: the lag of its
// column and the autocovariance C of its row.
#pragma once

#include <cstdint>
#include <string>

#include "calc/autocorrelation/AutocorrelationKernel.h"

struct AutocorrelationPlace {
    std::int32_t lag = 0;
    long double c = 0.0L; // the least C the picture puts into the row
    long double cStep = 0.0L;
};

// The place of pel (column, row): lag = column; rows are trunc((1 + C) ×
// half), C = 0 at mid-height.
AutocorrelationPlace autocorrelationPlace(const AutocorrelationPlan& plan, std::int32_t column, std::int32_t row);

// "lag = … C = …".
std::string autocorrelationReadout(const AutocorrelationInput& input, std::int32_t column, std::int32_t row);
