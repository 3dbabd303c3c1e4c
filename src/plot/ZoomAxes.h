// The ranges of a parameter record that the picture's axes show: the
// horizontal one and, where the picture's rows are a range of the record
// too, the vertical one; each a pair of record members with the bounds
// their dialog fields accept. Zooming changes only these members.
#pragma once

#include <optional>
#include <stdexcept>

#include "dialogs/FieldTable.h"

// One axis's range as plain numbers, with the bounds of its two ends.
struct AxisRange {
    long double low;
    long double high;
};

// Twice the range around its centre; an end beyond what its field accepts
// stops at the bound (an exclusive bound keeps the end where it was).
AxisRange widenedRange(AxisRange range, const FieldBounds& lowBounds, const FieldBounds& highBounds);
// The range of the pels [FROM, TO] of a picture SIZE pels long (the pels
// may lie outside it), clipped as widenedRange clips.
AxisRange rangeOfPels(AxisRange range, long double from, long double to, long double size, const FieldBounds& lowBounds,
                      const FieldBounds& highBounds);

template <typename Record>
struct ZoomAxis {
    long double Record::*low;
    long double Record::*high;
    FieldBounds lowBounds;
    FieldBounds highBounds;

    AxisRange of(const Record& record) const { return AxisRange{record.*low, record.*high}; }
    void set(Record& record, AxisRange range) const
    {
        record.*low = range.low;
        record.*high = range.high;
    }
};

template <typename Record>
struct ZoomAxes {
    ZoomAxis<Record> horizontal;
    std::optional<ZoomAxis<Record>> vertical;
};

// The axis over the two real fields of TABLE, with their bounds.
template <typename Record>
ZoomAxis<Record> zoomAxisOf(const FieldTable<Record>& table, long double Record::*low, long double Record::*high)
{
    ZoomAxis<Record> axis{low, high, UNBOUNDED, UNBOUNDED};
    int found = 0;
    for (const FieldOf<Record>& field : table.fields) {
        if (field.real == low) {
            axis.lowBounds = field.bounds;
            ++found;
        } else if (field.real == high) {
            axis.highBounds = field.bounds;
            ++found;
        }
    }
    if (found != 2)
        throw std::logic_error("zoom axis over members outside the field table");
    return axis;
}

// The record with both ranges widened twice around their centres.
template <typename Record>
Record zoomedOut(const Record& record, const ZoomAxes<Record>& axes)
{
    Record wider = record;
    const ZoomAxis<Record>& h = axes.horizontal;
    h.set(wider, widenedRange(h.of(record), h.lowBounds, h.highBounds));
    if (const auto& v = axes.vertical)
        v->set(wider, widenedRange(v->of(record), v->lowBounds, v->highBounds));
    return wider;
}

// The record for the box of picture pels [LEFT, RIGHT] x [BOTTOM, TOP] of
// a WIDTH x HEIGHT picture (origin lower left; the box may reach outside).
template <typename Record>
Record zoomedToPels(const Record& record, const ZoomAxes<Record>& axes, long double left, long double bottom,
                    long double right, long double top, long double width, long double height)
{
    Record zoomed = record;
    const ZoomAxis<Record>& h = axes.horizontal;
    h.set(zoomed, rangeOfPels(h.of(record), left, right, width, h.lowBounds, h.highBounds));
    if (const auto& v = axes.vertical)
        v->set(zoomed, rangeOfPels(v->of(record), bottom, top, height, v->lowBounds, v->highBounds));
    return zoomed;
}
