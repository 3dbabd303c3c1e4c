// The numbers behind an autocorrelation picture: each lag d and C(d), the
// autocovariance the picture places its point by. A clip range that leaves
// the picture empty leaves the table without rows.
#pragma once

#include <cstdio>

#include "calc/autocorrelation/AutocorrelationKernel.h"

// Writes the table "lag,correlation"; false when the file fails.
bool writeAutocorrelationData(const AutocorrelationInput& input, std::FILE* file);
