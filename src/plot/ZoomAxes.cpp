/*
 * Works out the new ends of an axis range when the picture is zoomed out or cut to a box of pels,
 * passing each end through clipped with its old value as the fallback.
 */
#include "plot/ZoomAxes.h"

namespace {

// An end moved to VALUE, or kept at OLD when its bounds refuse the clip.
long double clipped(long double value, long double old, const FieldBounds& bounds)
{
    if (!bounds.set)
        return value;
    // An end that lands exactly on an exclusive bound counts as outside: with a lower bound of 0,
    // a computed -1 becomes 0 if the bound is inclusive and keeps the old end if it is exclusive.
    if (value < bounds.lower || (value == bounds.lower && bounds.lowerKind == Bound::Exclusive))
        return bounds.lowerKind == Bound::Inclusive ? bounds.lower : old;
    if (value > bounds.upper || (value == bounds.upper && bounds.upperKind == Bound::Exclusive))
        return bounds.upperKind == Bound::Inclusive ? bounds.upper : old;
    return value;
}

} // namespace

AxisRange widenedRange(AxisRange range, const FieldBounds& lowBounds, const FieldBounds& highBounds)
{
    // The range 1 to 3 has half 1 and centre 2, so it becomes 0 to 4 before clipping.
    const long double half = (range.high - range.low) / 2.0L;
    const long double centre = range.low + half;
    return AxisRange{clipped(centre - 2.0L * half, range.low, lowBounds),
                     clipped(centre + 2.0L * half, range.high, highBounds)};
}

AxisRange rangeOfPels(AxisRange range, long double from, long double to, long double size, const FieldBounds& lowBounds,
                      const FieldBounds& highBounds)
{
    const long double extent = range.high - range.low;
    return AxisRange{clipped(range.low + (from / size) * extent, range.low, lowBounds),
                     clipped(range.low + (to / size) * extent, range.high, highBounds)};
}
