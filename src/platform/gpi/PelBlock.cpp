#include "platform/gpi/PelBlock.h"

#include <algorithm>

PelBlock PelBlock::copy(const PelBuffer& from, const RECTL& wanted)
{
    RECTL area{std::max<LONG>(wanted.xLeft, 0), std::max<LONG>(wanted.yBottom, 0),
               std::min(wanted.xRight, from.width()), std::min(wanted.yTop, from.height())};
    area.xRight = std::max(area.xRight, area.xLeft);
    area.yTop = std::max(area.yTop, area.yBottom);
    PelBlock block{area, PelBuffer(area.xRight - area.xLeft, area.yTop - area.yBottom, from.bitCount(), 0)};
    for (LONG y = area.yBottom; y < area.yTop; ++y)
        for (LONG x = area.xLeft; x < area.xRight; ++x)
            block.pels.set(x - area.xLeft, y - area.yBottom, from.at(x, y));
    return block;
}
