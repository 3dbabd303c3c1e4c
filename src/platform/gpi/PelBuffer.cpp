/*
 * Keeps pictures in two layouts, bands of eight columns for 1-bit pels and packed rows for other
 * depths, and hides the difference behind fills and spans. The constructor derives mask, stride
 * and byte count from size and depth; later calls test banded() first and otherwise work on rows.
 * Spans carry one raw value per ULONG, which lets resize copy without knowing the layout.
 * Coordinates are not checked here, so callers must clip first.
 */
#include "platform/gpi/PelBuffer.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

#include "platform/gpi/StandardPalette.h"

namespace {

// 4 bits give 15; 24 and 32 bits share 0xFFFFFF, so the top byte of a 32-bit pel never counts.
ULONG maskOf(LONG bitCount)
{
    return bitCount <= 8 ? (1u << bitCount) - 1 : 0xFFFFFF;
}

// Rounds up to whole 32-bit words: 5 pels of 24 bits are 120 bits, which gives 16 bytes.
std::uint64_t strideOf(std::uint64_t cx, LONG bitCount)
{
    return (cx * static_cast<std::uint64_t>(bitCount) + 31) / 32 * 4;
}

// Zeroed storage; calloc leaves large blocks untouched until drawn on.
BYTE* allocateZeroed(std::size_t bytes)
{
    // calloc may return null for zero bytes, which would look like exhausted memory below.
    if (bytes == 0)
        return nullptr;
    auto* storage = static_cast<BYTE*>(std::calloc(bytes, 1));
    if (!storage)
        throw std::bad_alloc();
    return storage;
}

} // namespace

// Members initialise in their declaration order, so storageBytes_ must stay declared before
// storage_, which is allocated from it.
PelBuffer::PelBuffer(LONG cx, LONG cy, LONG bitCount, ULONG initial)
    : cx_(cx), cy_(cy), bitCount_(bitCount), mask_(maskOf(bitCount)),
      stride_(static_cast<std::size_t>(strideOf(static_cast<std::uint64_t>(cx), bitCount))),
      storageBytes_(static_cast<std::size_t>(
          storageBytes(static_cast<std::uint64_t>(cx), static_cast<std::uint64_t>(cy), bitCount))),
      storage_(allocateZeroed(storageBytes_))
{
    // Storage starts zeroed, so a zero value needs no pass over it.
    if ((initial & mask_) != 0)
        fill(initial);
}

std::uint64_t PelBuffer::storageBytes(std::uint64_t cx, std::uint64_t cy, LONG bitCount)
{
    constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    // Keeps cx * 32 + 31 in strideOf within 64 bits.
    if (cx > most / 32)
        return most;
    // Bands have no padding: 10 columns take 2 bands, hence 2 bytes for each row.
    std::uint64_t stride = bitCount == 1 ? (cx + 7) / 8 : strideOf(cx, bitCount);
    return cy != 0 && stride > most / cy ? most : stride * cy;
}

void PelBuffer::fill(const RECTL& area, ULONG raw)
{
    raw &= mask_;
    if (banded()) {
        fillBands(area, raw != 0);
        return;
    }
    withRowLayout([&](auto layout) {
        using Layout = decltype(layout);
        for (LONG y = area.yBottom; y < area.yTop; ++y) {
            // Only whole-byte formats may copy the first row; a 4-bit area can begin or end
            // mid-byte, and the other half belongs to a pel outside it.
            BYTE* bytes = row(y);
            // Whole-byte pels: the rows above the first are copies of it.
            if (Layout::bits >= 8 && y > area.yBottom) {
                const std::size_t pelBytes = Layout::bits / 8;
                const std::size_t offset = static_cast<std::size_t>(area.xLeft) * pelBytes;
                std::memcpy(bytes + offset, row(area.yBottom) + offset,
                            static_cast<std::size_t>(area.xRight - area.xLeft) * pelBytes);
                continue;
            }
            for (LONG x = area.xLeft; x < area.xRight; ++x)
                Layout::put(bytes, x, raw);
        }
    });
}

// Each band's share of AREA is one masked update a row.
void PelBuffer::fillBands(const RECTL& area, bool set)
{
    // Steps to the next multiple of 8, in 64 bits so that the step past the last column cannot
    // overflow.
    for (std::int64_t next = area.xLeft; next < area.xRight; next = (next | 7) + 1) {
        const auto x = static_cast<LONG>(next);
        LONG last = std::min<LONG>(x | 7, area.xRight - 1);
        // Columns 3 to 12 give mask 0x1F in the first band and 0xF8 in the second.
        auto pels = static_cast<BYTE>((0xFFu >> (x & 7)) & (0xFFu << (7 - (last & 7))));
        BYTE* bytes = band(x);
        for (LONG y = area.yBottom; y < area.yTop; ++y)
            bytes[y] = static_cast<BYTE>(set ? bytes[y] | pels : bytes[y] & ~pels);
    }
}

void PelBuffer::readSpan(LONG x, LONG y, LONG count, ULONG* out) const
{
    if (banded()) {
        for (LONG i = 0; i < count; ++i)
            out[i] = at(x + i, y);
        return;
    }
    withRowLayout([&](auto layout) {
        const BYTE* bytes = row(y);
        for (LONG i = 0; i < count; ++i)
            out[i] = decltype(layout)::get(bytes, x + i);
    });
}

void PelBuffer::writeSpan(LONG x, LONG y, LONG count, const ULONG* in)
{
    if (banded()) {
        for (LONG i = 0; i < count; ++i)
            set(x + i, y, in[i]);
        return;
    }
    withRowLayout([&](auto layout) {
        BYTE* bytes = row(y);
        for (LONG i = 0; i < count; ++i)
            decltype(layout)::put(bytes, x + i, in[i] & decltype(layout)::mask);
    });
}

void PelBuffer::packRow(LONG y, BYTE* out) const
{
    if (!banded()) {
        // Copies the pels without the row padding: 5 pels of 4 bits take 3 bytes.
        std::memcpy(out, row(y), (static_cast<std::size_t>(cx_) * static_cast<std::size_t>(bitCount_) + 7) / 8);
        return;
    }
    // A band byte already has its leftmost pel in the top bit, so it is a packed row byte as it
    // stands.
    for (std::int64_t x = 0; x < cx_; x += 8)
        out[x >> 3] = band(static_cast<LONG>(x))[y];
}

ULONG PelBuffer::fromRgb(ULONG rgb) const
{
    return indexed() ? StandardPalette::nearest(bitCount_, rgb & 0xFFFFFF) : rgb & 0xFFFFFF;
}

ULONG PelBuffer::toRgb(ULONG raw) const
{
    // The mask keeps the palette index within the depth's range.
    return indexed() ? StandardPalette::of(bitCount_)[raw & mask_] : raw & 0xFFFFFF;
}

bool PelBuffer::sameEncoding(const PelBuffer& other) const
{
    // 24- and 32-bit buffers match because both hold 0xRRGGBB; indexed ones must agree in depth,
    // which selects the palette.
    return indexed() == other.indexed() && (!indexed() || bitCount_ == other.bitCount_);
}

// Both allocations come before the final move, so a std::bad_alloc leaves this buffer unchanged.
// Pointers from row() or band() are invalid afterwards.
void PelBuffer::resize(LONG cx, LONG cy, ULONG fill)
{
    PelBuffer resized(cx, cy, bitCount_, fill);
    LONG keepX = std::min(cx, cx_);
    LONG keepY = std::min(cy, cy_);
    std::unique_ptr<ULONG[]> span(new ULONG[static_cast<std::size_t>(std::max<LONG>(keepX, 1))]);
    for (LONG y = 0; y < keepY; ++y) {
        readSpan(0, y, keepX, span.get());
        resized.writeSpan(0, y, keepX, span.get());
    }
    *this = std::move(resized);
}
