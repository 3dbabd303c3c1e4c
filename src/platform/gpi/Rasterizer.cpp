#include "platform/gpi/Rasterizer.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/gpi/ByteMix.h"
#include "platform/gpi/GpiTypes.h"

namespace {

using Wide = std::int64_t;

// The step range [first, last] of a walk start + sign * i, i in [0, steps],
// whose position lies in [0, extent).
bool visibleSteps(Wide start, Wide sign, Wide steps, Wide extent, Wide& first, Wide& last)
{
    if (sign > 0) {
        first = std::max<Wide>(0, -start);
        last = std::min<Wide>(steps, extent - 1 - start);
    } else {
        first = std::max<Wide>(0, start - (extent - 1));
        last = std::min<Wide>(steps, start);
    }
    return first <= last;
}

// Calls F with a function giving the pel a foreground MIX of VALUE makes
// of an old pel, so that loops over many pels choose the mix once.
template <class F>
decltype(auto) withMix(LONG mix, ULONG value, ULONG mask, F&& f)
{
    switch (mix) {
    case FM_OR:
        return f([value](ULONG old) { return old | value; });
    case FM_AND:
        return f([value](ULONG old) { return old & value; });
    case FM_XOR:
        return f([value](ULONG old) { return old ^ value; });
    case FM_LEAVEALONE:
        return f([](ULONG old) { return old; });
    case FM_INVERT:
        return f([mask](ULONG old) { return ~old & mask; });
    default:
        return f([value](ULONG) { return value; });
    }
}

// Bit k set for each of the 64 FLAGS[k] that is not zero.
std::uint64_t setFlags(const BYTE* flags)
{
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    std::uint64_t clear = 0;
    for (int part = 0; part < 4; ++part) {
        __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(flags + 16 * part));
        auto bits = static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(sixteen, zero)));
        clear |= std::uint64_t{bits} << (16 * part);
    }
    return ~clear;
#else
    std::uint64_t set = 0;
    for (int k = 0; k < 64; ++k)
        set |= std::uint64_t{flags[k] != 0} << k;
    return set;
#endif
}

// True when all 64 FLAGS are zero.
bool noFlags(const BYTE* flags)
{
#ifdef __SSE2__
    __m128i any = _mm_loadu_si128(reinterpret_cast<const __m128i*>(flags));
    for (int part = 1; part < 4; ++part)
        any = _mm_or_si128(any, _mm_loadu_si128(reinterpret_cast<const __m128i*>(flags + 16 * part)));
    return _mm_movemask_epi8(_mm_cmpeq_epi8(any, _mm_setzero_si128())) == 0xFFFF;
#else
    std::uint64_t any = 0;
    for (int part = 0; part < 8; ++part) {
        std::uint64_t word;
        std::memcpy(&word, flags + 8 * part, sizeof word);
        any |= word;
    }
    return any == 0;
#endif
}

// Calls DRAW(y) for every y in [0, ROWS) whose flag is not zero, bottom
// up, and returns the lowest and highest such y. Flags are taken 64 at a
// time: a block without any is passed over with one test, the others are
// turned into a bit mask whose set bits are visited in turn, so that the
// cost follows the rows drawn rather than the rows scanned.
template <class Draw>
Rasterizer::RowRange forFlaggedRows(const BYTE* flags, LONG rows, Draw draw)
{
    Rasterizer::RowRange drawn{rows, -1};
    LONG y = 0;
    for (; y + 64 <= rows; y += 64) {
        if (noFlags(flags + y))
            continue;
        std::uint64_t set = setFlags(flags + y);
        drawn.lowest = std::min(drawn.lowest, y + std::countr_zero(set));
        drawn.highest = y + 63 - std::countl_zero(set);
        for (; set != 0; set &= set - 1)
            draw(y + std::countr_zero(set));
    }
    for (; y < rows; ++y) {
        if (flags[y]) {
            draw(y);
            drawn.lowest = std::min(drawn.lowest, y);
            drawn.highest = y;
        }
    }
    return drawn;
}

} // namespace

Rasterizer::Rasterizer(PelBuffer& pels, ULONG value, LONG mix) : pels_(pels), value_(value & pels.mask()), mix_(mix) {}

void Rasterizer::pel(LONG x, LONG y)
{
    if (pels_.contains(x, y))
        plot(x, y);
}

// An overpaint of a format stored by rows chooses the format once for all
// of them and writes each pel without reading it.
void Rasterizer::pels(const PELSPAN* spans, LONG count)
{
    if (pels_.banded() || (mix_ != FM_OVERPAINT && mix_ != FM_DEFAULT)) {
        for (LONG i = 0; i < count; ++i)
            pel(spans[i].x0, spans[i].y);
        return;
    }
    pels_.withRowLayout([&](auto layout) {
        for (LONG i = 0; i < count; ++i) {
            const LONG x = spans[i].x0;
            const LONG y = spans[i].y;
            if (!pels_.contains(x, y))
                continue;
            decltype(layout)::put(pels_.row(y), x, value_);
            note(x, y, x + 1, y + 1);
        }
    });
}

// Walks the major axis only over the visible part. The minor offset at step
// i is floor((2 i minor + major) / (2 major)), kept as quotient and remainder
// so that far-away end points cost nothing.
void Rasterizer::line(POINTL from, POINTL to)
{
    Wide dx = Wide{to.x} - from.x;
    Wide dy = Wide{to.y} - from.y;
    bool xMajor = std::abs(dx) >= std::abs(dy);
    Wide major = xMajor ? std::abs(dx) : std::abs(dy);
    Wide minor = xMajor ? std::abs(dy) : std::abs(dx);
    Wide majorStart = xMajor ? from.x : from.y;
    Wide minorStart = xMajor ? from.y : from.x;
    Wide majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
    Wide minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
    Wide majorExtent = xMajor ? pels_.width() : pels_.height();
    Wide minorExtent = xMajor ? pels_.height() : pels_.width();

    Wide first, last;
    if (!visibleSteps(majorStart, majorSign, major, majorExtent, first, last))
        return;
    Wide denominator = 2 * major;
    Wide quotient = 0;
    Wide remainder = 0;
    if (denominator != 0) {
        __int128 numerator = static_cast<__int128>(2) * first * minor + major;
        quotient = static_cast<Wide>(numerator / denominator);
        remainder = static_cast<Wide>(numerator % denominator);
    }
    for (Wide i = first; i <= last; ++i) {
        Wide m = majorStart + majorSign * i;
        Wide n = minorStart + minorSign * quotient;
        if (n >= 0 && n < minorExtent)
            plot(static_cast<LONG>(xMajor ? m : n), static_cast<LONG>(xMajor ? n : m));
        remainder += 2 * minor;
        if (denominator != 0 && remainder >= denominator) {
            remainder -= denominator;
            ++quotient;
        }
    }
}

void Rasterizer::outline(POINTL a, POINTL b)
{
    Wide x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    Wide y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    fillSpan(x0, y0, x1, y0);
    if (y1 != y0)
        fillSpan(x0, y1, x1, y1);
    if (y1 - y0 >= 2) {
        fillSpan(x0, y0 + 1, x0, y1 - 1);
        if (x1 != x0)
            fillSpan(x1, y0 + 1, x1, y1 - 1);
    }
}

void Rasterizer::fill(POINTL a, POINTL b)
{
    fillSpan(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

// Draws every pel of the inclusive rectangle (x0, y0)-(x1, y1) inside the
// buffer; an overpaint fills it row by row in the buffer's own format.
void Rasterizer::fillSpan(Wide x0, Wide y0, Wide x1, Wide y1)
{
    LONG left = static_cast<LONG>(std::max<Wide>(x0, 0));
    LONG bottom = static_cast<LONG>(std::max<Wide>(y0, 0));
    LONG right = static_cast<LONG>(std::min<Wide>(x1 + 1, pels_.width()));
    LONG top = static_cast<LONG>(std::min<Wide>(y1 + 1, pels_.height()));
    if (left >= right || bottom >= top)
        return;
    if (mix_ == FM_OVERPAINT || mix_ == FM_DEFAULT) {
        pels_.fill(RECTL{left, bottom, right, top}, value_);
        note(left, bottom, right, top);
        return;
    }
    for (LONG y = bottom; y < top; ++y)
        for (LONG x = left; x < right; ++x)
            plot(x, y);
}

// Clips the rows to the buffer first, so that the kernels below see only
// rows inside it.
void Rasterizer::column(LONG x, LONG bottom, const BYTE* flags, LONG count)
{
    if (x < 0 || x >= pels_.width() || count <= 0)
        return;
    const Wide first = std::max<Wide>(bottom, 0);
    const Wide end = std::min<Wide>(Wide{bottom} + count, pels_.height());
    if (first >= end)
        return;
    const BYTE* from = flags + (first - bottom);
    const auto start = static_cast<LONG>(first);
    const auto rows = static_cast<LONG>(end - first);
    RowRange drawn = pels_.banded()    ? bandColumn(x, start, from, rows)
                     : pels_.indexed() ? packedColumn(x, start, from, rows)
                                       : rgbColumn(x, start, from, rows);
    if (drawn.highest >= 0)
        note(x, start + drawn.lowest, x + 1, start + drawn.highest + 1);
}

// The 1-bit pels of a column are consecutive bytes of its band, so sixteen
// rows take one masked update: each byte whose flag is set becomes
// (byte & keep) ^ flip, the others stay. Blocks of 64 rows without a flag
// are passed over with one test, and rows without a flag are never written,
// so that storage not drawn on is never touched.
Rasterizer::RowRange Rasterizer::bandColumn(LONG x, LONG start, const BYTE* flags, LONG rows)
{
    const ByteMix mix(1, x, mix_, value_);
    BYTE* const bytes = pels_.band(x) + start;
    RowRange drawn{rows, -1};
    auto noteRows = [&drawn](LONG y, std::uint64_t set) {
        if (set == 0)
            return;
        drawn.lowest = std::min(drawn.lowest, y + std::countr_zero(set));
        drawn.highest = y + 63 - std::countl_zero(set);
    };
    LONG y = 0;
#ifdef __SSE2__
    const __m128i keep = _mm_set1_epi8(static_cast<char>(mix.keep()));
    const __m128i flip = _mm_set1_epi8(static_cast<char>(mix.flip()));
    const __m128i zero = _mm_setzero_si128();
    // Updates rows ROW to ROW + 15; bit k set where row ROW + k was drawn.
    auto sixteen = [&](LONG row) -> std::uint64_t {
        const __m128i clear = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(flags + row)), zero);
        const auto set = static_cast<std::uint16_t>(~_mm_movemask_epi8(clear));
        if (set == 0)
            return 0;
        auto* at = reinterpret_cast<__m128i*>(bytes + row);
        const __m128i old = _mm_loadu_si128(at);
        const __m128i mixed = _mm_xor_si128(_mm_and_si128(old, keep), flip);
        _mm_storeu_si128(at, _mm_or_si128(_mm_andnot_si128(clear, mixed), _mm_and_si128(clear, old)));
        return set;
    };
    for (; y + 64 <= rows; y += 64) {
        if (noFlags(flags + y))
            continue;
        noteRows(y, sixteen(y) | sixteen(y + 16) << 16 | sixteen(y + 32) << 32 | sixteen(y + 48) << 48);
    }
    for (; y + 16 <= rows; y += 16)
        noteRows(y, sixteen(y));
#endif
    for (; y < rows; ++y) {
        if (flags[y]) {
            bytes[y] = mix.apply(bytes[y]);
            noteRows(y, 1);
        }
    }
    return drawn;
}

// Packed pels share bytes: each takes one masked update of its byte.
Rasterizer::RowRange Rasterizer::packedColumn(LONG x, LONG start, const BYTE* flags, LONG rows)
{
    const ByteMix mix(pels_.bitCount(), x, mix_, value_);
    BYTE* const bytes = pels_.row(start) + mix.offset();
    const std::size_t stride = pels_.stride();
    return forFlaggedRows(flags, rows, [=](LONG y) {
        BYTE& byte = bytes[static_cast<std::size_t>(y) * stride];
        byte = mix.apply(byte);
    });
}

// RGB pels go through their format and mix, both chosen once for the
// column.
Rasterizer::RowRange Rasterizer::rgbColumn(LONG x, LONG start, const BYTE* flags, LONG rows)
{
    BYTE* const bytes = pels_.row(start);
    const std::size_t stride = pels_.stride();
    return pels_.withRowLayout([&](auto layout) {
        using Layout = decltype(layout);
        return withMix(mix_, value_, Layout::mask, [&](auto mixOf) {
            return forFlaggedRows(flags, rows, [=](LONG y) {
                BYTE* row = bytes + static_cast<std::size_t>(y) * stride;
                Layout::put(row, x, mixOf(Layout::get(row, x)));
            });
        });
    });
}

void Rasterizer::plot(LONG x, LONG y)
{
    pels_.set(x, y, mixed(pels_.at(x, y)));
    note(x, y, x + 1, y + 1);
}

ULONG Rasterizer::mixed(ULONG old) const
{
    return withMix(mix_, value_, pels_.mask(), [old](auto mixOf) { return mixOf(old); });
}

void Rasterizer::note(LONG x0, LONG y0, LONG x1, LONG y1)
{
    if (!touchedAny()) {
        touched_ = {x0, y0, x1, y1};
        return;
    }
    touched_.xLeft = std::min(touched_.xLeft, x0);
    touched_.yBottom = std::min(touched_.yBottom, y0);
    touched_.xRight = std::max(touched_.xRight, x1);
    touched_.yTop = std::max(touched_.yTop, y1);
}
