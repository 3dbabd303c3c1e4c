/*
 * Builds the fixed palettes once and finds the entry closest to a colour. The first call of the
 * lookup builds all three tables, and later calls return references to the same vectors, which
 * stay valid until program exit.
 */
#include "platform/gpi/StandardPalette.h"

#include <utility>

#include "platform/gpi/GpiTypes.h"

namespace {

LONG channel(ULONG rgb, int shift)
{
    return static_cast<LONG>((rgb >> shift) & 0xFF);
}

// Squared distance in RGB space, at most 3 * 255 * 255 = 195075; the signed channels let
// differences go negative before squaring.
LONG distance(ULONG a, ULONG b)
{
    LONG dr = channel(a, 16) - channel(b, 16);
    LONG dg = channel(a, 8) - channel(b, 8);
    LONG db = channel(a, 0) - channel(b, 0);
    return dr * dr + dg * dg + db * db;
}

} // namespace

const std::vector<ULONG>& StandardPalette::of(LONG bitCount)
{
    static const std::vector<ULONG> mono = build(1);
    static const std::vector<ULONG> sixteen = build(4);
    static const std::vector<ULONG> full = build(8);
    if (bitCount == 1)
        return mono;
    return bitCount == 4 ? sixteen : full;
}

ULONG StandardPalette::nearest(LONG bitCount, ULONG rgb)
{
    if (bitCount == 1)
        return isBright(rgb) ? 1 : 0;
    const std::vector<ULONG>& entries = of(bitCount);
    ULONG best = 0;
    LONG bestDistance = distance(entries[0], rgb);
    for (ULONG i = 1; i < entries.size() && bestDistance != 0; ++i) {
        LONG d = distance(entries[i], rgb);
        // The strict comparison keeps the lowest index among equals: 8-bit black gives 0, not the
        // cube's black at 16.
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

// Luminance 0.299 R + 0.587 G + 0.114 B of at least 128.
bool StandardPalette::isBright(ULONG rgb)
{
    // Scaled by 1000 to stay in integers: pure green gives 149685 and is bright, pure red gives
    // 76245 and is not.
    return 299 * channel(rgb, 16) + 587 * channel(rgb, 8) + 114 * channel(rgb, 0) >= 128000;
}

std::vector<ULONG> StandardPalette::build(LONG bitCount)
{
    if (bitCount == 1)
        return {0x000000, 0xFFFFFF};
    std::vector<ULONG> entries;
    for (LONG index = CLR_BACKGROUND; index <= CLR_PALEGRAY; ++index)
        entries.push_back(gpiColorToRgb(index));
    std::swap(entries[CLR_BACKGROUND], entries[CLR_NEUTRAL]);
    if (bitCount == 4)
        return entries;
    // Cube entry (r, g, b) lands at index 16 + 36 r + 6 g + b.
    for (ULONG r = 0; r < 6; ++r)
        for (ULONG g = 0; g < 6; ++g)
            for (ULONG b = 0; b < 6; ++b)
                entries.push_back((r * 51) << 16 | (g * 51) << 8 | b * 51);
    // Levels run from 10 to 244, leaving out the black and white already in the cube; 16 + 216 +
    // 24 makes 256 entries.
    for (ULONG grey = 1; grey <= 24; ++grey) {
        ULONG level = grey * 255 / 25;
        entries.push_back(level << 16 | level << 8 | level);
    }
    return entries;
}
