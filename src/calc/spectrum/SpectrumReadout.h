// The status line's readout of a power spectrum pel: the frequency index k
// of its column and, once the powers are scaled, the power of its row.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "calc/spectrum/PowerSpectrumKernel.h"

struct SpectrumPlace {
    // The least frequency index drawn into the column; where a column holds
    // none (more columns than frequencies), kStart + the column's edge in j.
    long double k = 0.0L;
    long double kStep = 0.0L;
    bool kDrawn = false; // k is an index whose point lies in the column
    std::optional<long double> power; // the least power put into the row
    long double powerStep = 0.0L;
};

// The place of pel (column, row); without a scaling that draws, no power.
SpectrumPlace spectrumPlace(const PowerSpectrumPlan& plan, const SpectrumScaling& scaling, std::int32_t column,
                            std::int32_t row);

// "k = … power = …", or "k = …" alone without a power.
std::string spectrumReadout(const PowerSpectrumInput& input, const SpectrumScaling& scaling, std::int32_t column,
                            std::int32_t row);
