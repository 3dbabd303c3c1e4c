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
//
// One truncating store (FISTTP, SSE3) does all of it: it rounds toward zero
// whatever the rounding mode, and answers every value it cannot hold with
// the integer indefinite 0x8000000000000000, whose low 32 bits are 0, as
// are those of -2^63 itself. The conversion the compiler emits without
// SSE3 reloads the control word twice per value instead.
inline std::int32_t toPixel(long double v)
{
    std::int64_t wide;
    // The store pops v from the x87 stack, hence the clobber.
    asm("fisttpll %0" : "=m"(wide) : "t"(v) : "st");
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(wide));
}
