// What the pointer trackers return, in picture pixels.
#pragma once

#include <cstdint>

#include "platform/win/WinTypes.h"

// The picture's rectangle and a box inside it with xLeft < xRight and
// yBottom < yTop.
struct BoxSelection {
    RECTL pictureRect{};
    RECTL selection{};
};

// An interval of picture columns with left < right.
struct RangeSelection {
    std::int32_t pictureWidth = 0;
    std::int32_t left = 0;
    std::int32_t right = 0;
};

// One picture column.
struct ColumnSelection {
    std::int32_t pictureWidth = 0;
    std::int32_t column = 0;
};
