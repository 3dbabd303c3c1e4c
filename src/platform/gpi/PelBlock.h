// Pels copied out of a source for a transfer: AREA is where they came from
// (source coordinates), PELS holds them in the source's format.
#pragma once

#include "platform/base/BaseTypes.h"
#include "platform/gpi/PelBuffer.h"

struct PelBlock {
    // Copies the part of WANTED that lies inside FROM.
    static PelBlock copy(const PelBuffer& from, const RECTL& wanted);

    ULONG at(LONG x, LONG y) const { return pels.at(x - area.xLeft, y - area.yBottom); }

    RECTL area;
    PelBuffer pels;
};
