#include "render/FrameSequence.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

// With r the ratio of the widths and t = (frame - 1) / (frames - 1), the
// width is w0 r^t and both ends move by the fraction
// s = (1 - r^t) / (1 - r) of their way, which keeps the point that divides
// both views in the same proportion in place; expm1 keeps s exact as r
// nears 1, where s becomes t.
ViewRange frameRange(const ViewRange& from, const ViewRange& to, int frame, int frames)
{
    if (frame <= 1)
        return from;
    if (frame >= frames)
        return to;
    const long double t = static_cast<long double>(frame - 1) / static_cast<long double>(frames - 1);
    const long double logRatio = std::log((to.high - to.low) / (from.high - from.low));
    const long double share = logRatio == 0.0L ? t : std::expm1(t * logRatio) / std::expm1(logRatio);
    return {from.low + (to.low - from.low) * share, from.high + (to.high - from.high) * share};
}

std::string exactDecimalText(long double value)
{
    // A long double below 1e-4951 in fixed notation needs some 5000 places.
    std::vector<char> text(6000);
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    return std::string(text.data(), result.ptr);
}

std::string frameFileName(const std::string& output, int frame)
{
    const std::size_t slash = output.rfind('/');
    std::size_t dot = output.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        dot = output.size();
    char number[16];
    std::snprintf(number, sizeof number, "-%05d", frame);
    return output.substr(0, dot) + number + output.substr(dot);
}
