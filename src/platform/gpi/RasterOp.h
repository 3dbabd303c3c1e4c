// Raster operations of bit-block transfer: an 8-bit truth table over
// pattern (0xF0), source (0xCC) and destination (0xAA), applied bit by bit
// to raw pel values. Operations that depend on a pattern are not supported.
#pragma once

#include "platform/base/BaseTypes.h"

class RasterOp {
public:
    static bool supported(LONG rop);
    static bool usesSource(LONG rop);

    explicit RasterOp(LONG rop) : rop_(static_cast<ULONG>(rop)) {}

    // Result for source S and destination D, limited to MASK.
    ULONG apply(ULONG s, ULONG d, ULONG mask) const;

private:
    ULONG rop_;
};
