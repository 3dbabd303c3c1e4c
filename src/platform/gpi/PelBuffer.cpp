#include "platform/gpi/PelBuffer.h"

#include <algorithm>

#include "platform/gpi/StandardPalette.h"

namespace {

ULONG maskOf(LONG bitCount)
{
    return bitCount <= 8 ? (1u << bitCount) - 1 : 0xFFFFFF;
}

} // namespace

PelBuffer::PelBuffer(LONG cx, LONG cy, LONG bitCount, ULONG initial)
    : cx_(cx), cy_(cy), bitCount_(bitCount), mask_(maskOf(bitCount)),
      pels_(static_cast<size_t>(cx) * static_cast<size_t>(cy), initial & maskOf(bitCount))
{
}

void PelBuffer::fill(ULONG raw)
{
    std::fill(pels_.begin(), pels_.end(), raw & mask_);
}

ULONG PelBuffer::fromRgb(ULONG rgb) const
{
    return indexed() ? StandardPalette::nearest(bitCount_, rgb & 0xFFFFFF) : rgb & 0xFFFFFF;
}

ULONG PelBuffer::toRgb(ULONG raw) const
{
    return indexed() ? StandardPalette::of(bitCount_)[raw & mask_] : raw & 0xFFFFFF;
}

bool PelBuffer::sameEncoding(const PelBuffer& other) const
{
    return indexed() == other.indexed() && (!indexed() || bitCount_ == other.bitCount_);
}

void PelBuffer::resize(LONG cx, LONG cy, ULONG fill)
{
    std::vector<ULONG> pels(static_cast<size_t>(cx) * static_cast<size_t>(cy), fill & mask_);
    LONG keepX = std::min(cx, cx_);
    LONG keepY = std::min(cy, cy_);
    for (LONG y = 0; y < keepY; ++y)
        std::copy_n(pels_.begin() + static_cast<std::ptrdiff_t>(index(0, y)), keepX,
                    pels.begin() + static_cast<std::ptrdiff_t>(y) * cx);
    pels_ = std::move(pels);
    cx_ = cx;
    cy_ = cy;
}
