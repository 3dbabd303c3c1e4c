// A rectangle of pels in one format, origin at the lower left. Each pel is
// held as its raw value: a bit (1-bit), a palette index (4- and 8-bit) or
// 0xRRGGBB (24- and 32-bit). Not synchronised: its owner locks it.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/base/BaseTypes.h"

class PelBuffer {
public:
    PelBuffer(LONG cx, LONG cy, LONG bitCount, ULONG initial);

    LONG width() const { return cx_; }
    LONG height() const { return cy_; }
    LONG bitCount() const { return bitCount_; }
    bool indexed() const { return bitCount_ <= 8; }
    // The bits a raw value may have.
    ULONG mask() const { return mask_; }
    RECTL bounds() const { return {0, 0, cx_, cy_}; }

    bool contains(LONG x, LONG y) const { return x >= 0 && y >= 0 && x < cx_ && y < cy_; }
    ULONG at(LONG x, LONG y) const { return pels_[index(x, y)]; }
    void set(LONG x, LONG y, ULONG raw) { pels_[index(x, y)] = raw & mask_; }
    void fill(ULONG raw);

    // Conversions between raw values of this format and 0xRRGGBB.
    ULONG fromRgb(ULONG rgb) const;
    ULONG toRgb(ULONG raw) const;
    // True when raw values of both buffers mean the same colours.
    bool sameEncoding(const PelBuffer& other) const;

    // Changes the size keeping the lower-left content; new pels get FILL.
    void resize(LONG cx, LONG cy, ULONG fill);
    const std::vector<ULONG>& pels() const { return pels_; }

private:
    size_t index(LONG x, LONG y) const { return static_cast<size_t>(y) * static_cast<size_t>(cx_) + x; }

    LONG cx_;
    LONG cy_;
    LONG bitCount_;
    ULONG mask_;
    std::vector<ULONG> pels_;
};
