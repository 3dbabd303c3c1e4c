// A foreground mix applied to one pel packed with others in a byte (1-, 4-
// and 8-bit formats): every mix of a fixed value turns the byte into
// (byte & keep) ^ flip, so a run of such pels costs one masked update each.
#pragma once

#include <cstddef>

#include "platform/base/BaseTypes.h"

class ByteMix {
public:
    // Pel X of a row of BITCOUNT bits a pel, drawn with raw VALUE and MIX.
    ByteMix(LONG bitCount, LONG x, LONG mix, ULONG value);

    // Offset of the pel's byte in its row.
    std::size_t offset() const { return offset_; }
    BYTE apply(BYTE byte) const { return static_cast<BYTE>((byte & keep_) ^ flip_); }
    BYTE keep() const { return keep_; }
    BYTE flip() const { return flip_; }

private:
    std::size_t offset_;
    BYTE keep_;
    BYTE flip_;
};
