// Conversion of extended reals to pixel coordinates, shared by every
// calculation that draws. Inline: the kernels convert once per plotted
// point, and an out-of-line call would pass the extended value, and spill
// the loop's x87 registers, through memory.
#pragma once

#include <cstdint>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the 80-bit x87 extended format");

// Truncates v toward zero through a 64-bit integer and returns its low
// 32 bits as the coordinate (2^32 + 5 gives 5). A value outside the 64-bit
// range, an infinity or a NaN gives 0, as the x87 integer store does.
inline std::int32_t toPixel(long double v)
{
    // Both bounds are exact in the 64-bit mantissa; a NaN fails the test.
    constexpr long double lowest = -0x1p63L;
    constexpr long double beyondHighest = 0x1p63L;
    if (!(v >= lowest && v < beyondHighest)) {
        return 0;
    }
    const auto wide = static_cast<std::int64_t>(v);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(wide));
}
