/*
 * Turns a deep view's bound texts into a start point and a spacing per axis, from which each
 * pixel's coordinate is computed on demand. The factory settles the precision and validates the
 * view, and the private constructor then derives the long double spacings, scaled and unscaled.
 */
#include "calc/mandelbrot/DeepPixelGrid.h"

#include <algorithm>
#include <utility>

namespace {

// x·2^k rounded to a long double.
long double scaled(const BigFloat& x, long k)
{
    BigFloat y(x.precision());
    mpfr_mul_2si(y.get(), x.get(), k, MPFR_RNDN);
    return y.toLongDouble();
}

} // namespace

std::optional<DeepPixelGrid> DeepPixelGrid::of(const DeepViewport& view)
{
    // A result of 0 marks an unusable view; passing this check is what allows the four optionals
    // below to be dereferenced.
    const long precision = deepPrecisionBits(view);
    if (precision <= 0) {
        return std::nullopt;
    }
    std::optional<BigFloat> xMin = BigFloat::fromDecimalText(view.xMin, precision);
    std::optional<BigFloat> xMax = BigFloat::fromDecimalText(view.xMax, precision);
    std::optional<BigFloat> yMin = BigFloat::fromDecimalText(view.yMin, precision);
    std::optional<BigFloat> yMax = BigFloat::fromDecimalText(view.yMax, precision);
    BigFloat dx = pixelSpacing(*xMin, *xMax, view.width, precision);
    BigFloat dy = pixelSpacing(*yMin, *yMax, view.height, precision);
    return DeepPixelGrid(view, precision, std::move(*xMin), std::move(*yMin), std::move(dx), std::move(dy));
}

DeepPixelGrid::DeepPixelGrid(const DeepViewport& view, long precision, BigFloat xMin, BigFloat yMin, BigFloat dx,
                             BigFloat dy)
    : view_(view), precision_(precision), xMin_(std::move(xMin)), yMin_(std::move(yMin)), dx_(std::move(dx)),
      dy_(std::move(dy)), dxNear_(dx_.toLongDouble()), dyNear_(dy_.toLongDouble())
{
    // Binary exponents -16050 and -16048 give scale 16050, which puts the smaller spacing in [1/2,
    // 1) and the larger in [2, 4).
    const long smaller = std::min<long>(mpfr_get_exp(dx_.get()), mpfr_get_exp(dy_.get()));
    if (smaller < kScaledSpacingExponent) {
        scale_ = -smaller;
    }
    dxScaled_ = scaled(dx_, scale_);
    dyScaled_ = scaled(dy_, scale_);
}

BigFloat DeepPixelGrid::real(std::int32_t x) const
{
    return along(xMin_, dx_, x);
}

BigFloat DeepPixelGrid::imaginary(std::int32_t y) const
{
    return along(yMin_, dy_, y);
}

BigFloat DeepPixelGrid::along(const BigFloat& from, const BigFloat& step, std::int32_t p) const
{
    BigFloat v(precision_);
    // Multiplying from the start point, not adding step by step, keeps rounding errors from piling
    // up across the picture.
    mpfr_mul_si(v.get(), step.get(), p, MPFR_RNDN);
    mpfr_add(v.get(), v.get(), from.get(), MPFR_RNDN);
    return v;
}
