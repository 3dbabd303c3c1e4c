/*
 * Picks one of three ways to convert when constructed, so that the call for each pel is only a
 * mask, a table lookup or a nearest-colour search.
 */
#include "platform/gpi/PelConverter.h"

#include <cstddef>

#include "platform/gpi/StandardPalette.h"

namespace {

bool indexed(LONG bits)
{
    return bits <= 8;
}

} // namespace

PelConverter::PelConverter(LONG fromBits, LONG toBits) : toBits_(toBits)
{
    // Equal indexed formats, or two direct-colour ones such as 24 to 32, share raw values; 8 to 4
    // builds a table, and 24 to 8 searches for each pel.
    if (indexed(fromBits) ? fromBits == toBits : !indexed(toBits)) {
        mode_ = Mode::Same;
        fromMask_ = indexed(fromBits) ? (1u << fromBits) - 1 : 0xFFFFFF;
    } else if (indexed(fromBits)) {
        buildTable(StandardPalette::of(fromBits));
    } else {
        mode_ = Mode::Nearest;
        fromMask_ = 0xFFFFFF;
    }
}

PelConverter::PelConverter(const std::vector<ULONG>& palette, LONG toBits) : toBits_(toBits)
{
    buildTable(palette);
}

ULONG PelConverter::operator()(ULONG raw) const
{
    switch (mode_) {
    case Mode::Same:
        return raw & fromMask_;
    case Mode::Table:
        return table_[raw & fromMask_];
    default:
        return toTarget(raw & fromMask_, toBits_);
    }
}

ULONG PelConverter::toTarget(ULONG rgb, LONG toBits)
{
    return indexed(toBits) ? StandardPalette::nearest(toBits, rgb) : rgb & 0xFFFFFF;
}

// The table covers every index the raw value's bits can hold; indexes
// beyond the palette show black.
void PelConverter::buildTable(const std::vector<ULONG>& palette)
{
    mode_ = Mode::Table;
    size_t size = 1;
    // Rounds up to a power of two so that masking keeps the index in range: 3 entries give size 4
    // and mask 3.
    while (size < palette.size())
        size <<= 1;
    fromMask_ = static_cast<ULONG>(size - 1);
    table_.assign(size, toTarget(0, toBits_));
    for (size_t i = 0; i < palette.size(); ++i)
        table_[i] = toTarget(palette[i], toBits_);
}
