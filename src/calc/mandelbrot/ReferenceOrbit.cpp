#include "calc/mandelbrot/ReferenceOrbit.h"

#include <algorithm>

ReferenceOrbit::ReferenceOrbit(const DeepPixelGrid& grid, std::int32_t x, std::int32_t y) : x_(x), y_(y)
{
    const long precision = grid.precision();
    const BigFloat a = grid.real(x);
    const BigFloat b = grid.imaginary(y);
    BigFloat re = a;
    BigFloat im = b;
    BigFloat re2(precision);
    BigFloat im2(precision);
    BigFloat s(precision);
    const auto limit = static_cast<std::size_t>(grid.view().iterations);
    // Room for a long orbit at once, the rest as it grows.
    points_.reserve(std::min<std::size_t>(limit + 1, std::size_t{1} << 16));
    points_.push_back(Point{});
    for (;;) {
        points_.push_back(Point{re.toLongDouble(), im.toLongDouble()});
        mpfr_sqr(re2.get(), re.get(), MPFR_RNDN);
        mpfr_sqr(im2.get(), im.get(), MPFR_RNDN);
        mpfr_add(s.get(), re2.get(), im2.get(), MPFR_RNDN);
        if (mpfr_cmp_ui(s.get(), 4) > 0) {
            escaped_ = true;
            return;
        }
        if (points_.size() > limit) {
            return;
        }
        // im ← 2·re·im + b, re ← re² − im² + a.
        mpfr_mul(im.get(), im.get(), re.get(), MPFR_RNDN);
        mpfr_mul_2ui(im.get(), im.get(), 1, MPFR_RNDN);
        mpfr_add(im.get(), im.get(), b.get(), MPFR_RNDN);
        mpfr_sub(re.get(), re2.get(), im2.get(), MPFR_RNDN);
        mpfr_add(re.get(), re.get(), a.get(), MPFR_RNDN);
    }
}
