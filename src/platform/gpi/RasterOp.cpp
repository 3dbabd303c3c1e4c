/*
 * Evaluates two-operand raster operations on raw pels; the low four bits of the code form a truth
 * table.
 */
#include "platform/gpi/RasterOp.h"

#include "platform/gpi/GpiTypes.h"

bool RasterOp::supported(LONG rop)
{
    return rop >= 0 && rop <= 0xFF && (rop >> 4) == (rop & 0x0F);
}

bool RasterOp::usesSource(LONG rop)
{
    // Compares the results for source 1 and source 0: 0x55 gives 01 twice, so the source is
    // irrelevant.
    return ((rop >> 2) & 0x03) != (rop & 0x03);
}

// Common operations directly, any other as the sum of its minterms.
ULONG RasterOp::apply(ULONG s, ULONG d, ULONG mask) const
{
    switch (rop_) {
    case ROP_SRCCOPY:
        return s & mask;
    case ROP_SRCPAINT:
        return (s | d) & mask;
    case ROP_SRCAND:
        return s & d & mask;
    case ROP_SRCINVERT:
        return (s ^ d) & mask;
    case ROP_NOTSRCCOPY:
        return ~s & mask;
    case ROP_DSTINVERT:
        return ~d & mask;
    default:
        break;
    }
    ULONG result = 0;
    for (ULONG term = 0; term < 4; ++term) {
        // Code 0xDD has bits 0, 2 and 3, which add up to s | ~d.
        if (rop_ & (1u << term))
            result |= ((term & 2) ? s : ~s) & ((term & 1) ? d : ~d);
    }
    return result & mask;
}
