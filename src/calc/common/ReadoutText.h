// The numbers of the status line's pointer readout, with as many decimals
// as a pel resolves. An axis is either sampled, one value computed per pel
// (a column's lambda, a point of the plane), and then that value is shown
// rounded to nearest; or binned, every value within an interval falls
// into the pel by truncation (the rows of x, L, C, a power), and then the
// interval's lower edge is shown, rounded up where rounding to nearest
// would read back into the pel below.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

// The most decimals a readout shows: the 64-bit mantissa resolves about 19
// significant digits.
inline constexpr int kMaxReadoutDecimals = 18;

// The fewest decimals d ≥ 0 with 10^−d below the pel's step: neighbouring
// pels then read differently, and the rounded edge stays in its pel. A
// step that is not positive and finite resolves nothing: 0 decimals.
int readoutDecimals(long double step);

// V with DECIMALS decimals: the least such decimal that reads back (by
// strtold) at or above V; no sign on a zero.
std::string formatAtOrAbove(long double v, int decimals);

// A sampled value V of an axis whose pels are STEP apart, rounded to
// nearest at the decimals of the step. Magnitudes of 10^15 and more, and
// steps finer than the most decimals, are written in scientific notation
// with the significant digits the step leaves (here and below).
std::string readoutSample(long double v, long double step);

// The lower edge V of a binned pel STEP wide: formatAtOrAbove at the
// decimals of the step, so the text reads back into the same pel.
std::string readoutEdge(long double v, long double step);

// A fixed-point TEXT cut after DECIMALS digits behind the point (the point
// too when none are left); a text with fewer is returned as it is.
std::string cutDecimals(const std::string& text, int decimals);

// The lower edge of row ROW of an axis whose rows are rowOf(v), a rule
// rising with v: starting from ESTIMATE (the edge in exact arithmetic), the
// value moves up by units in the last place until rowOf gives ROW and then
// down while the value just below still does, a few units at most.
template <typename RowFn>
long double lowerEdge(long double estimate, std::int32_t row, RowFn&& rowOf)
{
    constexpr int kMostUnits = 16;
    long double v = estimate;
    for (int i = 0; i < kMostUnits && rowOf(v) < row; ++i)
        v = std::nextafter(v, HUGE_VALL);
    for (int i = 0; i < kMostUnits; ++i) {
        const long double below = std::nextafter(v, -HUGE_VALL);
        if (rowOf(below) != row)
            break;
        v = below;
    }
    return v;
}
