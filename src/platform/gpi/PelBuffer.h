// A rectangle of pels in one format, origin at the lower left, stored
// packed in that format, so the storage is the picture's own size. 4-, 8-,
// 24- and 32-bit pels are stored by rows (see PackedPel), bottom-up, each
// padded to a multiple of 4 bytes. 1-bit pels are stored in bands of eight
// columns: band b holds a byte per row, bottom-up, with pel 8 b in its most
// significant bit, so that the pels of one column are consecutive bytes
// (the calculations draw their points a column at a time). Each pel is
// read and written as its raw value: a bit (1-bit), a palette index (4- and
// 8-bit) or 0xRRGGBB (24- and 32-bit). Padding bits stay zero. Not
// synchronised: its owner locks it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/base/BaseTypes.h"
#include "platform/gpi/PackedPel.h"

class PelBuffer {
public:
    // Throws std::bad_alloc when memory is short.
    PelBuffer(LONG cx, LONG cy, LONG bitCount, ULONG initial);

    // Bytes a buffer of this size and format stores; saturates instead of
    // overflowing.
    static std::uint64_t storageBytes(std::uint64_t cx, std::uint64_t cy, LONG bitCount);

    // Calls F with the PackedPel of this format, one stored by rows (not
    // 1-bit), and returns its result, so that loops over many pels choose
    // the format once.
    template <class F>
    decltype(auto) withRowLayout(F&& f) const
    {
        switch (bitCount_) {
        case 4:
            return f(PackedPel<4>{});
        case 8:
            return f(PackedPel<8>{});
        case 24:
            return f(PackedPel<24>{});
        default:
            return f(PackedPel<32>{});
        }
    }

    LONG width() const { return cx_; }
    LONG height() const { return cy_; }
    LONG bitCount() const { return bitCount_; }
    bool indexed() const { return bitCount_ <= 8; }
    bool banded() const { return bitCount_ == 1; }
    // The bits a raw value may have.
    ULONG mask() const { return mask_; }
    RECTL bounds() const { return {0, 0, cx_, cy_}; }
    // Bytes of one stored row of a format stored by rows.
    std::size_t stride() const { return stride_; }
    std::size_t storageBytes() const { return storageBytes_; }

    bool contains(LONG x, LONG y) const { return x >= 0 && y >= 0 && x < cx_ && y < cy_; }
    ULONG at(LONG x, LONG y) const
    {
        if (banded())
            return (band(x)[y] & bandBit(x)) != 0 ? 1 : 0;
        return withRowLayout([&](auto layout) { return decltype(layout)::get(row(y), x); });
    }
    void set(LONG x, LONG y, ULONG raw)
    {
        if (banded()) {
            BYTE& byte = band(x)[y];
            byte = static_cast<BYTE>((raw & 1) != 0 ? byte | bandBit(x) : byte & ~bandBit(x));
            return;
        }
        withRowLayout([&](auto layout) { decltype(layout)::put(row(y), x, raw); });
    }
    void fill(ULONG raw) { fill(bounds(), raw); }
    // Fills AREA, which lies inside the buffer.
    void fill(const RECTL& area, ULONG raw);
    // Raw values of COUNT pels of row Y from X on, all inside the buffer.
    void readSpan(LONG x, LONG y, LONG count, ULONG* out) const;
    void writeSpan(LONG x, LONG y, LONG count, const ULONG* in);

    // The stored bytes of row Y of a format stored by rows.
    const BYTE* row(LONG y) const { return storage_.get() + static_cast<std::size_t>(y) * stride_; }
    BYTE* row(LONG y) { return storage_.get() + static_cast<std::size_t>(y) * stride_; }
    // The band of 1-bit pels that holds column X: a byte per row, and the
    // bit of X in each.
    const BYTE* band(LONG x) const { return storage_.get() + static_cast<std::size_t>(x >> 3) * cy_; }
    BYTE* band(LONG x) { return storage_.get() + static_cast<std::size_t>(x >> 3) * cy_; }
    static BYTE bandBit(LONG x) { return static_cast<BYTE>(0x80u >> (x & 7)); }
    // Writes row Y packed as a row format stores it: (width x bits + 7) / 8
    // bytes, the leftmost pel in the most significant bits.
    void packRow(LONG y, BYTE* out) const;

    // Conversions between raw values of this format and 0xRRGGBB.
    ULONG fromRgb(ULONG rgb) const;
    ULONG toRgb(ULONG raw) const;
    // True when raw values of both buffers mean the same colours.
    bool sameEncoding(const PelBuffer& other) const;

    // Changes the size keeping the lower-left content; new pels get FILL.
    void resize(LONG cx, LONG cy, ULONG fill);

private:
    void fillBands(const RECTL& area, bool set);

    struct FreeStorage {
        void operator()(BYTE* bytes) const { std::free(bytes); }
    };

    LONG cx_;
    LONG cy_;
    LONG bitCount_;
    ULONG mask_;
    std::size_t stride_;
    std::size_t storageBytes_;
    std::unique_ptr<BYTE, FreeStorage> storage_;
};
