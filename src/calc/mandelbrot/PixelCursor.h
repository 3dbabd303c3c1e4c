// A pixel of a picture together with its cell of the count map.
#pragma once

#include <cstddef>
#include <cstdint>

struct PixelCursor {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::size_t cell = 0; // y·width + x
};
