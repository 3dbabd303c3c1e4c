/*
 * Turns a point into a continuous escape count and that count into an RGB colour. A result of
 * continuousEscape goes to smoothColour with the same iteration limit, which is how points of the
 * set are recognised. The stop tables are read as a ring, the last stop leading back to the first.
 */
#include "calc/mandelbrot/SmoothColours.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {

constexpr std::size_t kStops = 4;
using Stops = std::array<std::uint32_t, kStops>;

constexpr Stops kFire{0x200000, 0xC02000, 0xFFD020, 0xFFFFE0};
constexpr Stops kOcean{0x001040, 0x0060B0, 0x40C0E0, 0xE0F8FF};
constexpr Stops kGrey{0x202020, 0x707070, 0xC0C0C0, 0xF8F8F8};

const Stops& stopsOf(SmoothPalette palette)
{
    switch (palette) {
    case SmoothPalette::Ocean:
        return kOcean;
    case SmoothPalette::Grey:
        return kGrey;
    // Off has no table of its own and gets Fire's.
    case SmoothPalette::Fire:
    case SmoothPalette::Off:
        break;
    }
    return kFire;
}

// Signed, so that blend and paletteStep can take negative differences.
std::int32_t channel(std::uint32_t colour, int shift)
{
    return static_cast<std::int32_t>((colour >> shift) & 0xFF);
}

// The colour a share `t` (0 … 1) of the way from `from` to `to`.
std::uint32_t blend(std::uint32_t from, std::uint32_t to, double t)
{
    std::uint32_t colour = 0;
    for (int shift : {16, 8, 0}) {
        const double level = channel(from, shift) + t * (channel(to, shift) - channel(from, shift));
        colour |= static_cast<std::uint32_t>(std::clamp<long>(std::lround(level), 0, 255)) << shift;
    }
    return colour;
}

} // namespace

ContinuousEscape continuousEscape(long double a, long double b, std::int32_t iterations)
{
    const IterationCount count = escapeCount(a, b, iterations);
    if (static_cast<std::int64_t>(count) >= iterations)
        return {count, static_cast<double>(count)};
    // z_count again (the first z with |z|² > 4), then the extra steps.
    long double re = a;
    long double im = b;
    for (std::int32_t n = 0; n < static_cast<std::int32_t>(count) + kSmoothExtraSteps; ++n) {
        const long double re2 = re * re;
        const long double im2 = im * im;
        // im goes first because it needs the old re.
        im = (2.0L * re) * im + b;
        re = (re2 - im2) + a;
    }
    const long double modulus2 = re * re + im * im;
    const long double m = static_cast<long double>(count) + kSmoothExtraSteps;
    // Half the log of |z|² is log2 |z|: count 3 with |z_m| = 2^16 gives 7 + 1 − log2(16) = 4.
    const long double value = m + 1.0L - std::log2(0.5L * std::log2(modulus2));
    // A huge |z| can overflow to infinity; the plain count then keeps value finite.
    return {count, std::isfinite(value) ? static_cast<double>(value) : static_cast<double>(count)};
}

std::uint32_t smoothColour(SmoothPalette palette, const ContinuousEscape& escape, std::int32_t iterations)
{
    if (static_cast<std::int64_t>(escape.count) >= iterations)
        return 0x000000;
    const Stops& stops = stopsOf(palette);
    const double turns = escape.value / kPaletteCycleCounts;
    // In Fire, value 27 is 1.125 turns, so position 0.5: halfway between the first two stops,
    // 0x701000.
    const double position = (turns - std::floor(turns)) * kStops;
    // Rounding can bring position up to kStops itself, which would index past the table.
    const auto segment = std::min(static_cast<std::size_t>(position), kStops - 1);
    return blend(stops[segment], stops[(segment + 1) % kStops], position - static_cast<double>(segment));
}

std::int32_t paletteStep(SmoothPalette palette)
{
    const Stops& stops = stopsOf(palette);
    std::int32_t widest = 0;
    for (std::size_t i = 0; i < kStops; ++i) {
        for (int shift : {16, 8, 0})
            widest = std::max(widest, std::abs(channel(stops[(i + 1) % kStops], shift) - channel(stops[i], shift)));
    }
    const std::int32_t countsPerStop = kPaletteCycleCounts / static_cast<std::int32_t>(kStops);
    // Rounded up so the bound holds: Fire's widest change, 255 over 6 counts, gives 43.
    return (widest + countsPerStop - 1) / countsPerStop;
}
