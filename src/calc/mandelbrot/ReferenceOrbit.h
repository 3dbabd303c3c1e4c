// The orbit of one point of a deep view, iterated at the view's precision
// and kept as long double values: the reference that every other pixel of
// the view is counted against as a small offset (PerturbationCount). The
// point is a pixel, or the nucleus of an island of the set found by
// Newton's method, whose orbit returns to zero after its period.
#pragma once

#include "calc/mandelbrot/DeepPixelGrid.h"
#include "numeric/BigFloat.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

enum class OrbitEnd { Escaped, Limit, Period, Stopped };

// A test, asked now and then during a long computation, whether it is to
// end early; an empty one never says so.
using StopTest = std::function<bool()>;

class ReferenceOrbit {
public:
    struct Point {
        long double re = 0.0L;
        long double im = 0.0L;
    };

    // Newton steps the search for a nucleus takes at most.
    static constexpr std::int32_t kNewtonSteps = 64;
    // Steps at the view's precision between two asks of the stop test.
    static constexpr std::size_t kStopSteps = 1024;

    // Z₀ = 0, Z₁ = C, Z_{k+1} = Z_k² + C for C the point of pixel (x, y),
    // up to Z_iterations or the first Z with |Z|² > 4, whichever comes
    // first (or up to Z_limit for a smaller limit). Z_{n+1} is the z_n of
    // escapeCount, so the pixel's own count is length() − 1 when it
    // escapes. When `stop` says so the orbit ends where it is, as
    // OrbitEnd::Stopped. Throws std::bad_alloc when the orbit does not fit
    // in memory.
    ReferenceOrbit(const DeepPixelGrid& grid, std::int32_t x, std::int32_t y,
                   std::size_t limit = std::numeric_limits<std::size_t>::max(), const StopTest& stop = {});

    // The orbit Z₀ … Z_p of the nucleus of period p that Newton's method
    // reaches from the point of pixel (x, y): Z_p is zero, so the orbit
    // repeats. Empty when Newton's method does not settle to within a
    // millionth of a pixel, the nucleus lies outside the view, or `stop`
    // said so.
    static std::optional<ReferenceOrbit> ofNucleus(const DeepPixelGrid& grid, std::int32_t x, std::int32_t y,
                                                   std::size_t period, const StopTest& stop = {});

    // The reference's place in pixels: C = (xMin + dx·column) + i(yMin +
    // dy·row), whole numbers for a pixel.
    long double column() const { return column_; }
    long double row() const { return row_; }
    // Z₀ … Z_length(), each rounded to the nearest long double.
    const std::vector<Point>& points() const { return points_; }
    std::size_t length() const { return points_.size() - 1; }
    // Whether the orbit left the disc of radius 2 within the limit.
    bool escaped() const { return end_ == OrbitEnd::Escaped; }
    bool stopped() const { return end_ == OrbitEnd::Stopped; }
    OrbitEnd end() const { return end_; }

private:
    ReferenceOrbit(const DeepPixelGrid& grid, const BigFloat& a, const BigFloat& b, std::size_t limit,
                   const StopTest& stop);

    long double column_ = 0.0L;
    long double row_ = 0.0L;
    std::vector<Point> points_;
    OrbitEnd end_ = OrbitEnd::Limit;
};
