// The colour tables of the indexed bitmap formats: black and white for
// 1-bit; for 4-bit the default colours with black at index 0 and white at
// index 7; for 8-bit those 16, a 6x6x6 colour cube and 24 greys.
#pragma once

#include <vector>

#include "platform/base/BaseTypes.h"

class StandardPalette {
public:
    // Entries (0xRRGGBB) of the palette of BITCOUNT (1, 4 or 8).
    static const std::vector<ULONG>& of(LONG bitCount);
    // Index that shows RGB best: for 1-bit, 1 when the luminance is at
    // least half, else 0; otherwise the nearest entry.
    static ULONG nearest(LONG bitCount, ULONG rgb);
    static bool isBright(ULONG rgb);

private:
    static std::vector<ULONG> build(LONG bitCount);
};
