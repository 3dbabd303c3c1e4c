// The orbit of one pixel of a deep view, iterated at the view's precision
// and kept as long double values: the reference that every other pixel of
// the view is counted against as a small offset (PerturbationCount).
#pragma once

#include "calc/mandelbrot/DeepPixelGrid.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class ReferenceOrbit {
public:
    struct Point {
        long double re = 0.0L;
        long double im = 0.0L;
    };

    // Z₀ = 0, Z₁ = C, Z_{k+1} = Z_k² + C for C the point of pixel (x, y),
    // up to Z_iterations or the first Z with |Z|² > 4, whichever comes
    // first. Z_{n+1} is the z_n of escapeCount, so the pixel's own count is
    // length() − 1 when it escapes.
    ReferenceOrbit(const DeepPixelGrid& grid, std::int32_t x, std::int32_t y);

    std::int32_t x() const { return x_; }
    std::int32_t y() const { return y_; }
    // Z₀ … Z_length(), each rounded to the nearest long double.
    const std::vector<Point>& points() const { return points_; }
    std::size_t length() const { return points_.size() - 1; }
    // Whether the orbit left the disc of radius 2 within the limit.
    bool escaped() const { return escaped_; }

private:
    std::int32_t x_;
    std::int32_t y_;
    std::vector<Point> points_;
    bool escaped_ = false;
};
