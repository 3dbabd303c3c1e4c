// The status line's readout of an invariant density pel: the x of its bin
// and, once the orbit is counted, the density of its row.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "calc/density/InvariantDensityKernel.h"

struct DensityPlace {
    long double x = 0.0L; // the least x counted into the column's bin
    long double xStep = 0.0L;
    // The least count drawn into the row over (N + 1) × binWidth: the
    // orbit's fraction per unit of x.
    std::optional<long double> density;
    long double densityStep = 0.0L;
};

// The place of pel (column, row); MAXCOUNT is the fullest bin, 0 before
// the orbit is counted (no density then).
DensityPlace densityPlace(const InvariantDensityPlan& plan, std::int32_t maxCount, std::int32_t column,
                          std::int32_t row);

// "x = … density = …", or "x = …" alone without a density.
std::string densityReadout(const InvariantDensityInput& input, std::int32_t maxCount, std::int32_t column,
                           std::int32_t row);
