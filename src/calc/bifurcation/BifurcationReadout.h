// The status line's readout of a bifurcation diagram pel: the lambda of its
// column and the x of its row.
#pragma once

#include <cstdint>
#include <string>

#include "calc/bifurcation/BifurcationKernel.h"

// A pel's place in the diagram's units, each with the width of one pel.
struct BifurcationPlace {
    long double lambda = 0.0L; // the lambda the column was computed at
    long double lambdaStep = 0.0L;
    long double x = 0.0L; // the least x the diagram plots into the row
    long double xStep = 0.0L;
};

// The place of pel (column, row).
BifurcationPlace bifurcationPlace(const BifurcationPlan& plan, std::int32_t column, std::int32_t row);

// "lambda = … x = …", each with the decimals its pel resolves.
std::string bifurcationReadout(const BifurcationInput& input, std::int32_t column, std::int32_t row);
