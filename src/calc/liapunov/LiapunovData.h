// The numbers behind a Liapunov exponent picture: each lambda of the sweep
// and the exponent as the calculation estimates it, before it is scaled to
// a row.
#pragma once

#include <cstdio>

#include "calc/liapunov/LiapunovKernel.h"

// Writes the table "lambda,exponent"; false when the file fails.
bool writeLiapunovData(const LiapunovInput& input, std::FILE* file);
