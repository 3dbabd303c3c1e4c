// Parameters of an autocorrelation function, with their defaults, and the
// field table of dialog 1009 that shows and edits them.
#pragma once

#include <cstdint>

#include "calc/autocorrelation/AutocorrelationKernel.h"
#include "dialogs/FieldTable.h"
#include "platform/win/WinTypes.h"

struct AutocorrelationParams {
    long double lambda = AutocorrelationInput{}.lambda;
    long double x0 = AutocorrelationInput{}.x0;
    std::int32_t averagingIterations = AutocorrelationInput{}.averagingIterations;
    std::int32_t correlationIterations = AutocorrelationInput{}.correlationIterations;
    std::int32_t resolutionX = AutocorrelationInput{}.resolutionX;
    std::int32_t resolutionY = AutocorrelationInput{}.resolutionY;
    long double clipFrom = AutocorrelationInput{}.clipFrom;
    long double clipTo = AutocorrelationInput{}.clipTo;
    HWND dialogOwner = NULLHANDLE;
};

// Dialog 1009's fields.
const FieldTable<AutocorrelationParams>& autocorrelationFields();

// Dialog 1009 in edit mode: 1 for OK, 2 for Cancel.
LONG editAutocorrelationParams(AutocorrelationParams& params);
// Dialog 1009 read-only, with the caption as its title.
LONG showAutocorrelationParams(AutocorrelationParams& params, const char* caption);
