// Parameters of a power spectrum, with their defaults, and the field table
// of dialog 6 that shows and edits them.
#pragma once

#include <cstdint>

#include "calc/spectrum/PowerSpectrumKernel.h"
#include "dialogs/FieldTable.h"
#include "platform/win/WinTypes.h"

struct PowerSpectrumParams {
    long double lambda = PowerSpectrumInput{}.lambda;
    long double x0 = PowerSpectrumInput{}.x0;
    std::int32_t iterations = PowerSpectrumInput{}.iterations;
    std::int32_t transientIterations = PowerSpectrumInput{}.transientIterations;
    std::int32_t kStart = PowerSpectrumInput{}.kStart;
    std::int32_t kEnd = PowerSpectrumInput{}.kEnd;
    std::int32_t logarithmic = PowerSpectrumInput{}.logarithmic;
    std::int32_t resolutionX = PowerSpectrumInput{}.resolutionX;
    std::int32_t resolutionY = PowerSpectrumInput{}.resolutionY;
    HWND dialogOwner = NULLHANDLE;
};

// Dialog 6's fields and its button "Logarithmisch".
const FieldTable<PowerSpectrumParams>& powerSpectrumFields();

// Dialog 6 in edit mode: 1 for OK, 2 for Cancel.
LONG editPowerSpectrumParams(PowerSpectrumParams& params);
// Dialog 6 read-only, with the caption as its title.
LONG showPowerSpectrumParams(PowerSpectrumParams& params, const char* caption);
