/*
 * Clips the wanted rectangle to the source buffer, then copies what remains row by row through a
 * span of unpacked raw values.
 */
#include "platform/gpi/PelBlock.h"

#include <algorithm>
#include <vector>

PelBlock PelBlock::copy(const PelBuffer& from, const RECTL& wanted)
{
    RECTL area{std::max<LONG>(wanted.xLeft, 0), std::max<LONG>(wanted.yBottom, 0),
               std::min(wanted.xRight, from.width()), std::min(wanted.yTop, from.height())};
    // A rectangle wholly outside becomes empty, not negative: 12..20 on a width of 10 clips to
    // 12..10, then 12..12.
    area.xRight = std::max(area.xRight, area.xLeft);
    area.yTop = std::max(area.yTop, area.yBottom);
    LONG width = area.xRight - area.xLeft;
    PelBlock block{area, PelBuffer(width, area.yTop - area.yBottom, from.bitCount(), 0)};
    std::vector<ULONG> span(static_cast<std::size_t>(width));
    for (LONG y = area.yBottom; y < area.yTop; ++y) {
        from.readSpan(area.xLeft, y, width, span.data());
        block.pels.writeSpan(0, y - area.yBottom, width, span.data());
    }
    return block;
}
