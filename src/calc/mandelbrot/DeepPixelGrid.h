// The points of a deep view's pixels at the view's precision: pixel (x, y)
// stands for c = (xMin + dx·x) + i(yMin + dy·y) with dx = (xMax − xMin) /
// (W − 1) and dy = (yMax − yMin) / (H − 1), as in the long double picture,
// every step rounded to the view's precision.
#pragma once

#include "calc/mandelbrot/DeepViewport.h"
#include "numeric/BigFloat.h"

#include <cstdint>
#include <optional>

class DeepPixelGrid {
public:
    // Empty for a view whose texts are not numbers in order or whose sides
    // are below two pixels.
    static std::optional<DeepPixelGrid> of(const DeepViewport& view);

    long precision() const { return precision_; }
    const DeepViewport& view() const { return view_; }

    // The real and imaginary part of pixel (x, y)'s c.
    BigFloat real(std::int32_t x) const;
    BigFloat imaginary(std::int32_t y) const;

    // The first pixel's point and the spacings at the view's precision.
    const BigFloat& xMin() const { return xMin_; }
    const BigFloat& yMin() const { return yMin_; }
    const BigFloat& exactDx() const { return dx_; }
    const BigFloat& exactDy() const { return dy_; }

    // The pixel spacings rounded to long double: the offsets between
    // pixels are whole multiples of them.
    long double dx() const { return dxNear_; }
    long double dy() const { return dyNear_; }

    // For spacings below 2^kScaledSpacingExponent, which leave the range of
    // a long double's full mantissa: the K with the smaller spacing·2^K in
    // [1/2, 1), and the spacings times 2^K. K = 0 otherwise.
    static constexpr long kScaledSpacingExponent = -16000;
    long scale() const { return scale_; }
    long double dxScaled() const { return dxScaled_; }
    long double dyScaled() const { return dyScaled_; }

private:
    DeepPixelGrid(const DeepViewport& view, long precision, BigFloat xMin, BigFloat yMin, BigFloat dx, BigFloat dy);

    // from + step·p.
    BigFloat along(const BigFloat& from, const BigFloat& step, std::int32_t p) const;

    DeepViewport view_;
    long precision_;
    BigFloat xMin_;
    BigFloat yMin_;
    BigFloat dx_;
    BigFloat dy_;
    long double dxNear_;
    long double dyNear_;
    long scale_ = 0;
    long double dxScaled_;
    long double dyScaled_;
};
