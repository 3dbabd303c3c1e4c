// A bitmap among the program's resources: its size, colour depth, colour
// table and pels.
#pragma once

#include <vector>

#include "platform/base/BaseTypes.h"

struct BitmapResource {
    LONG cx = 0;
    LONG cy = 0;
    USHORT bitCount = 0;          // bits per pel
    std::vector<ULONG> colours;   // 0xRRGGBB, one per index
    std::vector<BYTE> bits;       // rows bottom up, each padded to 4 bytes, the leftmost pel in the high bits
};
