// Converts raw pel values of one format into another: indexed sources go
// through a table built once, RGB sources are matched directly.
#pragma once

#include <vector>

#include "platform/base/BaseTypes.h"

class PelConverter {
public:
    // From raw values of FROMBITS to raw values of TOBITS, each indexed
    // format using its standard palette.
    PelConverter(LONG fromBits, LONG toBits);
    // From indexes into PALETTE (0xRRGGBB entries) to raw values of TOBITS.
    PelConverter(const std::vector<ULONG>& palette, LONG toBits);

    ULONG operator()(ULONG raw) const;

private:
    enum class Mode { Same, Table, Nearest };

    static ULONG toTarget(ULONG rgb, LONG toBits);
    void buildTable(const std::vector<ULONG>& palette);

    Mode mode_;
    LONG toBits_;
    ULONG fromMask_;
    std::vector<ULONG> table_;
};
