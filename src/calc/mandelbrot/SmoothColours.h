// The Mandelbrot set's smooth colouring: the continuous escape count (the
// count plus a fractional part from the final |z|) and the palettes that
// turn it into colours. No window system.
#pragma once

#include <cstdint>

#include "calc/mandelbrot/EscapeCount.h"

// The palette of the smooth colour mode; Off keeps the record's written
// colour mode. The values are the record's `palette`.
enum class SmoothPalette : std::int32_t { Off = 0, Fire = 1, Ocean = 2, Grey = 3 };

// Counts one turn through a palette takes; the palettes repeat.
inline constexpr std::int32_t kPaletteCycleCounts = 24;

// Steps taken beyond the escape before |z| is read, so that |z| is far
// beyond the escape radius and the fraction no longer depends on how far
// past it the escaping step went.
inline constexpr std::int32_t kSmoothExtraSteps = 4;

struct ContinuousEscape {
    IterationCount count = 0; // escapeCount's count
    double value = 0.0; // the continuous count; the count itself inside the set
};

// The count of escapeCount (the same steps) and, for a point that escapes,
// m + 1 − log2(log2 |z_m|) with z_m taken kSmoothExtraSteps beyond the
// escape: for most points near count … count + 1, and continuous where
// the count jumps, since one more step far out doubles log |z|.
ContinuousEscape continuousEscape(long double a, long double b, std::int32_t iterations);

// The colour 0xRRGGBB of a continuous count: the palette's stops in turn,
// evenly over kPaletteCycleCounts counts, linear between them, again from
// the first. A point of the set (count at the iteration limit) is black.
std::uint32_t smoothColour(SmoothPalette palette, const ContinuousEscape& escape, std::int32_t iterations);

// The largest change of one colour channel over one count in the palette:
// how far apart the colours of two continuous counts one apart can be.
std::int32_t paletteStep(SmoothPalette palette);
