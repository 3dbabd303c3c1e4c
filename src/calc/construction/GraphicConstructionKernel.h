// The numbers of the cobweb construction on a W x H picture of the unit
// square: the points of the curve of the n-th iterate, the diagonal, and
// the two segments of one cobweb step. A value v lies at column trunc(W·v)
// and row trunc(H·v).
#pragma once

#include <cstdint>
#include <vector>

#include "calc/construction/StartValue.h"

struct PixelPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;

    bool operator==(const PixelPoint&) const = default;
};

struct PixelSegment {
    PixelPoint from;
    PixelPoint to;

    bool operator==(const PixelSegment&) const = default;
};

// What one cobweb step draws: from the previous value across to the
// diagonal, then from the graph of f at the current value to the diagonal.
struct CobwebSegments {
    PixelSegment horizontal;
    PixelSegment vertical;
};

// One point per column px = 0 … W − 1: f applied n times to the running x
// (x starts at 0 and grows by 1/W per column, carried as a sum), at row
// trunc(H·v). POINTS is resized to W.
void iterateCurvePoints(long double lambda, std::int32_t width, std::int32_t height, std::int32_t n,
                        std::vector<PixelPoint>& points);

// The diagonal from (0, 0) to (W, H).
PixelSegment diagonalSegment(std::int32_t width, std::int32_t height);

// Advances VALUE by one application of f and returns the two segments of
// the step from its previous and current value.
CobwebSegments cobwebStep(long double lambda, std::int32_t width, std::int32_t height, StartValue& value);
