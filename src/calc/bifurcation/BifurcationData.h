// The numbers behind a bifurcation diagram: lambda and x of every plotted
// iterate that lands inside the picture, column by column in the order the
// kernel gives them, repeats included.
#pragma once

#include <cstdio>

#include "calc/bifurcation/BifurcationKernel.h"

// Writes the table "lambda,x"; false when the file fails.
bool writeBifurcationData(const BifurcationInput& input, std::FILE* file);
