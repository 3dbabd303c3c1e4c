// The numbers behind an invariant density picture: each bin of the
// picture, its interval from clipFrom + b × binWidth to clipFrom + (b + 1) ×
// binWidth, and the iterates counted in it.
#pragma once

#include <cstdio>

#include "calc/density/InvariantDensityKernel.h"

// Writes the table "from,to,count", one row per column of the picture;
// false when the file fails.
bool writeDensityData(const InvariantDensityInput& input, std::FILE* file);
