/*
 * Reduces a mix, a value and a pel position to two byte masks once, so that apply() needs no
 * branches.
 */
#include "platform/gpi/ByteMix.h"

#include "platform/gpi/GpiTypes.h"

ByteMix::ByteMix(LONG bitCount, LONG x, LONG mix, ULONG value)
{
    std::size_t bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(bitCount);
    // The leftmost pel takes the high bits: at 4 bits a pel, x = 3 gives bit 12, hence offset 1,
    // shift 0 and pel mask 0x0F.
    unsigned shift = static_cast<unsigned>(8 - bitCount - static_cast<LONG>(bit % 8));
    unsigned mask = (1u << bitCount) - 1;
    unsigned pel = (mask << shift) & 0xFF;
    unsigned set = ((value & mask) << shift) & 0xFF;
    offset_ = bit / 8;
    unsigned keep = 0xFF;
    unsigned flip = 0;
    switch (mix) {
    case FM_OR:
        keep = ~set;
        flip = set;
        break;
    case FM_AND:
        keep = ~(pel & ~set);
        break;
    case FM_XOR:
        flip = set;
        break;
    case FM_LEAVEALONE:
        break;
    case FM_INVERT:
        flip = pel;
        break;
    default:
        keep = ~pel;
        flip = set;
        break;
    }
    keep_ = static_cast<BYTE>(keep);
    flip_ = static_cast<BYTE>(flip);
}
