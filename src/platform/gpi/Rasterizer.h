// Draws pels, lines and rectangles of one raw value with a foreground mix
// into a pel buffer, clipping to it, and keeps the bounds of what it
// touched.
#pragma once

#include <cstdint>

#include "platform/base/BaseTypes.h"
#include "platform/gpi/GpiTypes.h"
#include "platform/gpi/PelBuffer.h"

class Rasterizer {
public:
    Rasterizer(PelBuffer& pels, ULONG value, LONG mix);

    void pel(LONG x, LONG y);
    // pel(x0, y) of each of COUNT spans.
    void pels(const PELSPAN* spans, LONG count);
    // Bresenham line with both end points drawn.
    void line(POINTL from, POINTL to);
    // Outline of the rectangle with corners A and B (inclusive); every pel
    // is drawn once, so an XOR outline drawn twice vanishes.
    void outline(POINTL a, POINTL b);
    // Fills the rectangle with corners A and B (inclusive).
    void fill(POINTL a, POINTL b);
    // Draws pel (X, BOTTOM + i) for every i in [0, COUNT) whose flag is not
    // zero, bottom up.
    void column(LONG x, LONG bottom, const BYTE* flags, LONG count);

    // Lowest and highest row drawn, counted from the first row given;
    // highest is -1 when none was.
    struct RowRange {
        LONG lowest;
        LONG highest;
    };

    bool touchedAny() const { return touched_.xLeft < touched_.xRight; }
    // Bounds of the pels touched (exclusive right and top).
    RECTL touched() const { return touched_; }

private:
    void fillSpan(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1);
    RowRange bandColumn(LONG x, LONG start, const BYTE* flags, LONG rows);
    RowRange packedColumn(LONG x, LONG start, const BYTE* flags, LONG rows);
    RowRange rgbColumn(LONG x, LONG start, const BYTE* flags, LONG rows);
    void plot(LONG x, LONG y);
    ULONG mixed(ULONG old) const;
    void note(LONG x0, LONG y0, LONG x1, LONG y1);

    PelBuffer& pels_;
    ULONG value_;
    LONG mix_;
    RECTL touched_{0, 0, 0, 0};
};
