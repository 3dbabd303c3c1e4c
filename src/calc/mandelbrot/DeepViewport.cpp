#include "calc/mandelbrot/DeepViewport.h"

#include "dialogs/NumberText.h"
#include "numeric/BigFloat.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>

namespace {

// The four bounds and the two spacings of a view at one precision.
struct ExactBounds {
    std::array<BigFloat, 4> bounds; // xMin, xMax, yMin, yMax
    BigFloat dx;
    BigFloat dy;
};

// Bits that carry every digit of the texts, and 64 more.
long textPrecision(const DeepViewport& view)
{
    const std::size_t longest = std::max({view.xMin.size(), view.xMax.size(), view.yMin.size(), view.yMax.size()});
    return BigFloat::bitsForDigits(longest) + 64;
}

// The bounds at `precision` when they are numbers in order and the sides
// have two pixels or more.
std::optional<ExactBounds> readBounds(const DeepViewport& view, long precision)
{
    if (view.width < kMinPictureSide || view.height < kMinPictureSide) {
        return std::nullopt;
    }
    const std::array<const std::string*, 4> texts{&view.xMin, &view.xMax, &view.yMin, &view.yMax};
    std::array<std::optional<BigFloat>, 4> read;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        read[i] = BigFloat::fromDecimalText(*texts[i], precision);
        if (!read[i] || !mpfr_number_p(read[i]->get())) {
            return std::nullopt;
        }
    }
    if (mpfr_cmp(read[0]->get(), read[1]->get()) >= 0 || mpfr_cmp(read[2]->get(), read[3]->get()) >= 0) {
        return std::nullopt;
    }
    BigFloat dx = pixelSpacing(*read[0], *read[1], view.width, precision);
    BigFloat dy = pixelSpacing(*read[2], *read[3], view.height, precision);
    return ExactBounds{{*read[0], *read[1], *read[2], *read[3]}, std::move(dx), std::move(dy)};
}

// e with 2^(e − 1) ≤ |x| < 2^e, for x not zero.
long binaryExponent(const BigFloat& x)
{
    return static_cast<long>(mpfr_get_exp(x.get()));
}

// The larger of e for the bounds' magnitudes (zero bounds left out) and
// `floor`.
long magnitudeExponent(const ExactBounds& exact, long floor)
{
    long e = floor;
    for (const BigFloat& bound : exact.bounds) {
        if (!mpfr_zero_p(bound.get())) {
            e = std::max(e, binaryExponent(bound));
        }
    }
    return e;
}

bool isFiniteBounds(const MandelbrotViewport& v)
{
    return std::isfinite(v.xMin) && std::isfinite(v.xMax) && std::isfinite(v.yMin) && std::isfinite(v.yMax);
}

const BigFloat& smallerSpacing(const ExactBounds& exact)
{
    return mpfr_cmp(exact.dx.get(), exact.dy.get()) <= 0 ? exact.dx : exact.dy;
}

} // namespace

bool needsDeepCounting(const DeepViewport& view)
{
    // The picture's size and limit as the long double viewport checks
    // them; the range is checked on the exact bounds, as a deep view's
    // long double ends may coincide.
    const std::optional<MandelbrotViewport> eighty = eightyBitViewport(view);
    if (!eighty || !isFiniteBounds(*eighty)) {
        return false;
    }
    MandelbrotViewport unitRange = *eighty;
    unitRange.xMin = unitRange.yMin = 0.0L;
    unitRange.xMax = unitRange.yMax = 1.0L;
    if (checkViewport(unitRange) != ViewportCheck::Valid) {
        return false;
    }
    const std::optional<ExactBounds> exact = readBounds(view, textPrecision(view));
    if (!exact) {
        return false;
    }
    const long e = magnitudeExponent(*exact, LDBL_MIN_EXP - 64);
    const long resolved = std::max<long>(e - 64 + kResolvedHeadroomBits, LDBL_MIN_EXP - 1 + 64);
    // spacing < 2^resolved, with 2^(exponent − 1) ≤ spacing < 2^exponent.
    return binaryExponent(smallerSpacing(*exact)) <= resolved;
}

std::optional<MandelbrotViewport> eightyBitViewport(const DeepViewport& view)
{
    MandelbrotViewport eighty;
    if (!readRealText(view.xMin, eighty.xMin) || !readRealText(view.xMax, eighty.xMax) ||
        !readRealText(view.yMin, eighty.yMin) || !readRealText(view.yMax, eighty.yMax)) {
        return std::nullopt;
    }
    eighty.iterations = view.iterations;
    eighty.width = view.width;
    eighty.height = view.height;
    return eighty;
}

BigFloat pixelSpacing(const BigFloat& from, const BigFloat& to, std::int32_t pixels, long precision)
{
    BigFloat d(precision);
    mpfr_sub(d.get(), to.get(), from.get(), MPFR_RNDN);
    mpfr_div_si(d.get(), d.get(), pixels - 1, MPFR_RNDN);
    return d;
}

long deepPrecisionBits(const DeepViewport& view)
{
    const std::optional<ExactBounds> exact = readBounds(view, textPrecision(view));
    if (!exact) {
        return 0;
    }
    const long e = magnitudeExponent(*exact, 2);
    return e - binaryExponent(smallerSpacing(*exact)) + 64 + kDeepGuardBits;
}
