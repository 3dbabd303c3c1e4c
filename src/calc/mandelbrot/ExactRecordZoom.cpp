#include "calc/mandelbrot/ExactRecordZoom.h"

#include "dialogs/NumberText.h"
#include "numeric/BigFloat.h"
#include "plot/ZoomAxes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

using P = MandelbrotParams;

// The record's bounds in the order xMin, xMax, yMin, yMax.
constexpr std::array<long double P::*, 4> kBounds{&P::xMin, &P::xMax, &P::yMin, &P::yMax};
constexpr std::array<std::string P::*, 4> kTexts{&P::xMinText, &P::xMaxText, &P::yMinText, &P::yMaxText};

const ZoomAxes<P>& axes()
{
    static const ZoomAxes<P> both{zoomAxisOf(mandelbrotFields(), &P::xMin, &P::xMax),
                                  zoomAxisOf(mandelbrotFields(), &P::yMin, &P::yMax)};
    return both;
}

// The long double zoom ZOOMED of SHOWN with the texts of the bounds it
// moved dropped: they stood for the old bounds.
P withoutMovedTexts(const P& shown, P zoomed)
{
    for (std::size_t i = 0; i < kBounds.size(); ++i) {
        if (zoomed.*kBounds[i] != shown.*kBounds[i])
            (zoomed.*kTexts[i]).clear();
    }
    return zoomed;
}

// Whether long double resolves the views before and after the zoom.
bool resolvedBothWays(const P& shown, const P& written)
{
    return !needsDeepCounting(exactViewOf(shown)) && !needsDeepCounting(exactViewOf(written));
}

// Bits that carry every digit of the record's texts, and 128 more.
long precisionOf(const DeepViewport& view)
{
    return textPrecision(view) + 64;
}

// VALUE, or the bound it passes, or OLD where an exclusive bound refuses
// the clip: widenedRange's clip on exact values.
void clip(BigFloat& value, const BigFloat& old, const FieldBounds& bounds)
{
    if (!bounds.set)
        return;
    const int below = mpfr_cmp_ld(value.get(), bounds.lower);
    const int above = mpfr_cmp_ld(value.get(), bounds.upper);
    if (below < 0 || (below == 0 && bounds.lowerKind == Bound::Exclusive)) {
        if (bounds.lowerKind == Bound::Inclusive)
            mpfr_set_ld(value.get(), bounds.lower, MPFR_RNDN);
        else
            mpfr_set(value.get(), old.get(), MPFR_RNDN);
    } else if (above > 0 || (above == 0 && bounds.upperKind == Bound::Exclusive)) {
        if (bounds.upperKind == Bound::Inclusive)
            mpfr_set_ld(value.get(), bounds.upper, MPFR_RNDN);
        else
            mpfr_set(value.get(), old.get(), MPFR_RNDN);
    }
}

// Clips an axis's new ends, each against its old bound and its field's
// bounds.
void clipEnds(std::array<BigFloat, 2>& ends, const std::array<BigFloat, 4>& old, std::size_t axis)
{
    const std::array<const FieldBounds*, 4> limits{&axes().horizontal.lowBounds, &axes().horizontal.highBounds,
                                                   &axes().vertical->lowBounds, &axes().vertical->highBounds};
    for (std::size_t end = 0; end < 2; ++end)
        clip(ends[end], old[2 * axis + end], *limits[2 * axis + end]);
}

// Decimal digits after the point of the number a text stands for (its
// exponent counted), at least 0.
long fractionDigits(const std::string& text)
{
    const std::size_t e = text.find_first_of("eE");
    const std::string mantissa = text.substr(0, e);
    const std::size_t point = mantissa.find('.');
    long digits = point == std::string::npos ? 0 : static_cast<long>(mantissa.size() - point - 1);
    if (e != std::string::npos)
        digits -= std::strtol(text.c_str() + e + 1, nullptr, 10);
    return std::max(digits, 0L);
}

// Decimal exponent p of x = 0.d… × 10^p, x not zero. Read from its first
// digits cut toward zero, so no rounding carries into the exponent; no
// logarithm, whose constant MPFR would cache in the thread and leave
// behind when the window's thread ends.
long decimalExponent(const BigFloat& x)
{
    mpfr_exp_t exponent = 0;
    char* digits = mpfr_get_str(nullptr, &exponent, 10, 2, x.get(), MPFR_RNDZ);
    mpfr_free_str(digits);
    return static_cast<long>(exponent);
}

// Significant digits of a bound of binary exponent `bound` that place it
// to a millionth of a spacing of binary exponent `spacing`.
int digitsFor(long bound, long spacing)
{
    return static_cast<int>(std::ceil(static_cast<double>(std::max(bound - spacing, 1L)) * 0.30103)) + 7;
}

// The record with the exact bounds as texts and the long double bounds
// read from them; WRITTEN when a text does not read as a number.
P withExactBounds(const P& shown, const std::array<std::string, 4>& texts, const P& written)
{
    P zoomed = shown;
    for (std::size_t i = 0; i < kBounds.size(); ++i) {
        if (!readRealText(texts[i], zoomed.*kBounds[i]))
            return written;
        zoomed.*kTexts[i] = texts[i];
    }
    return zoomed;
}

// Zoom out on the texts: lo − w/2 and hi + w/2 for w = hi − lo, clipped,
// each written with the digits after the point of the texts and one more,
// which hold it exactly.
std::optional<std::array<std::string, 4>> exactlyWidened(const DeepViewport& view)
{
    const long precision = precisionOf(view);
    const std::optional<std::array<BigFloat, 4>> bounds = readBoundTexts(view, precision);
    if (!bounds)
        return std::nullopt;
    const long fraction = std::max({fractionDigits(view.xMin), fractionDigits(view.xMax), fractionDigits(view.yMin),
                                    fractionDigits(view.yMax)}) +
        1;
    std::array<std::string, 4> texts;
    for (std::size_t axis = 0; axis < 2; ++axis) {
        const BigFloat& lo = (*bounds)[2 * axis];
        const BigFloat& hi = (*bounds)[2 * axis + 1];
        BigFloat half(precision);
        mpfr_sub(half.get(), hi.get(), lo.get(), MPFR_RNDN);
        mpfr_div_2ui(half.get(), half.get(), 1, MPFR_RNDN);
        std::array<BigFloat, 2> ends{BigFloat(precision), BigFloat(precision)};
        mpfr_sub(ends[0].get(), lo.get(), half.get(), MPFR_RNDN);
        mpfr_add(ends[1].get(), hi.get(), half.get(), MPFR_RNDN);
        clipEnds(ends, *bounds, axis);
        for (std::size_t end = 0; end < 2; ++end) {
            const BigFloat& value = ends[end];
            const long digits = mpfr_zero_p(value.get()) ? 1 : std::max(decimalExponent(value) + fraction, 1L);
            texts[2 * axis + end] = value.toPlainDecimalText(static_cast<int>(digits));
        }
    }
    return texts;
}

// The pels FROM … TO of SIZE on the texts, clipped.
std::optional<std::array<std::string, 4>> exactPelRange(const DeepViewport& view,
                                                        const std::array<long double, 4>& pels,
                                                        const std::array<long double, 2>& sizes,
                                                        const std::array<std::int32_t, 2>& sides)
{
    const long precision = precisionOf(view);
    const std::optional<std::array<BigFloat, 4>> bounds = readBoundTexts(view, precision);
    if (!bounds)
        return std::nullopt;
    std::array<std::string, 4> texts;
    for (std::size_t axis = 0; axis < 2; ++axis) {
        const BigFloat& lo = (*bounds)[2 * axis];
        const BigFloat& hi = (*bounds)[2 * axis + 1];
        BigFloat extent(precision);
        mpfr_sub(extent.get(), hi.get(), lo.get(), MPFR_RNDN);
        mpfr_div(extent.get(), extent.get(), BigFloat::fromLongDouble(sizes[axis], 64).get(), MPFR_RNDN);
        std::array<BigFloat, 2> ends{BigFloat(precision), BigFloat(precision)};
        for (std::size_t end = 0; end < 2; ++end) {
            mpfr_mul(ends[end].get(), extent.get(), BigFloat::fromLongDouble(pels[2 * axis + end], 64).get(),
                     MPFR_RNDN);
            mpfr_add(ends[end].get(), ends[end].get(), lo.get(), MPFR_RNDN);
        }
        clipEnds(ends, *bounds, axis);
        const BigFloat spacing = pixelSpacing(ends[0], ends[1], std::max(sides[axis], 2), precision);
        if (mpfr_zero_p(spacing.get()))
            return std::nullopt;
        const long spacingExponent = static_cast<long>(mpfr_get_exp(spacing.get()));
        for (std::size_t end = 0; end < 2; ++end) {
            const BigFloat& value = ends[end];
            const long exponent =
                mpfr_zero_p(value.get()) ? spacingExponent : static_cast<long>(mpfr_get_exp(value.get()));
            texts[2 * axis + end] = value.toPlainDecimalText(digitsFor(exponent, spacingExponent));
        }
    }
    return texts;
}

} // namespace

MandelbrotParams zoomedOutRecord(const MandelbrotParams& record)
{
    const P written = withoutMovedTexts(record, zoomedOut(record, axes()));
    if (resolvedBothWays(record, written))
        return written;
    const std::optional<std::array<std::string, 4>> texts = exactlyWidened(exactViewOf(record));
    return texts ? withExactBounds(record, *texts, written) : written;
}

MandelbrotParams zoomedToPelsRecord(const MandelbrotParams& record, long double left, long double bottom,
                                    long double right, long double top, long double width, long double height)
{
    const P written = withoutMovedTexts(record, zoomedToPels(record, axes(), left, bottom, right, top, width, height));
    if (resolvedBothWays(record, written))
        return written;
    const std::optional<std::array<std::string, 4>> texts = exactPelRange(
        exactViewOf(record), {left, right, bottom, top}, {width, height}, {record.resolutionX, record.resolutionY});
    return texts ? withExactBounds(record, *texts, written) : written;
}
