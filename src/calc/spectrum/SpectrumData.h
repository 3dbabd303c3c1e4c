// The numbers behind a power spectrum picture: each frequency index k and
// its power S(k).
#pragma once

#include <cstdio>

#include "calc/spectrum/PowerSpectrumKernel.h"

// Writes the table "k,power"; false when the file fails.
bool writeSpectrumData(const PowerSpectrumInput& input, std::FILE* file);
