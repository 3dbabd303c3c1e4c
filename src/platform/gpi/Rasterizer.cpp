#include "platform/gpi/Rasterizer.h"

#include <algorithm>
#include <cstdlib>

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

} // namespace

Rasterizer::Rasterizer(PelBuffer& pels, ULONG value, LONG mix) : pels_(pels), value_(value & pels.mask()), mix_(mix) {}

void Rasterizer::pel(LONG x, LONG y)
{
    if (pels_.contains(x, y))
        plot(x, y);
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
// buffer.
void Rasterizer::fillSpan(Wide x0, Wide y0, Wide x1, Wide y1)
{
    LONG left = static_cast<LONG>(std::max<Wide>(x0, 0));
    LONG bottom = static_cast<LONG>(std::max<Wide>(y0, 0));
    LONG right = static_cast<LONG>(std::min<Wide>(x1 + 1, pels_.width()));
    LONG top = static_cast<LONG>(std::min<Wide>(y1 + 1, pels_.height()));
    if (left >= right || bottom >= top)
        return;
    for (LONG y = bottom; y < top; ++y)
        for (LONG x = left; x < right; ++x)
            plot(x, y);
}

void Rasterizer::plot(LONG x, LONG y)
{
    ULONG old = pels_.at(x, y);
    ULONG value;
    switch (mix_) {
    case FM_OR:
        value = old | value_;
        break;
    case FM_AND:
        value = old & value_;
        break;
    case FM_XOR:
        value = old ^ value_;
        break;
    case FM_LEAVEALONE:
        value = old;
        break;
    case FM_INVERT:
        value = ~old;
        break;
    default:
        value = value_;
        break;
    }
    pels_.set(x, y, value);
    note(x, y, x + 1, y + 1);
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
