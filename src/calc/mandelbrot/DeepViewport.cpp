/*
 * Reads, checks, zooms and writes views whose bounds are kept as decimal text. Bounds are parsed
 * into BigFloats at a precision taken from the text lengths, and the binary exponents of bounds
 * and spacings then decide whether long double is enough, how many bits a deep count needs and how
 * many digits a bound must be written with. zoomWindowView ties these together: it zooms in long
 * double first and adds exact texts only where the old or the new view needs them.
 */
#include "calc/mandelbrot/DeepViewport.h"

#include "dialogs/NumberText.h"
#include "numeric/BigFloat.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace {

// The four bounds and the two spacings of a view at one precision.
struct ExactBounds {
    std::array<BigFloat, 4> bounds; // xMin, xMax, yMin, yMax
    BigFloat dx;
    BigFloat dy;
};

// The bounds at `precision` when they are numbers in order and the sides
// have two pixels or more.
std::optional<ExactBounds> readBounds(const DeepViewport& view, long precision)
{
    if (view.width < kMinPictureSide || view.height < kMinPictureSide) {
        return std::nullopt;
    }
    std::optional<std::array<BigFloat, 4>> read = readBoundTexts(view, precision);
    if (!read) {
        return std::nullopt;
    }
    // The spacings are computed before the bounds are moved into the result.
    BigFloat dx = pixelSpacing((*read)[0], (*read)[1], view.width, precision);
    BigFloat dy = pixelSpacing((*read)[2], (*read)[3], view.height, precision);
    return ExactBounds{std::move(*read), std::move(dx), std::move(dy)};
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
    // Starting from the floor gives a usable exponent even when no bound exceeds it.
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

// Returns a reference into its argument, so the bounds must outlive its use.
const BigFloat& smallerSpacing(const ExactBounds& exact)
{
    return mpfr_cmp(exact.dx.get(), exact.dy.get()) <= 0 ? exact.dx : exact.dy;
}

} // namespace

long textPrecision(const DeepViewport& view)
{
    // Counts characters, so signs, points and exponents count as digits too and only raise the
    // precision; the extra 64 bits are working room for differences and quotients.
    const std::size_t longest = std::max({view.xMin.size(), view.xMax.size(), view.yMin.size(), view.yMax.size()});
    return BigFloat::bitsForDigits(longest) + 64;
}

std::optional<std::array<BigFloat, 4>> readBoundTexts(const DeepViewport& view, long precision)
{
    const std::array<const std::string*, 4> texts{&view.xMin, &view.xMax, &view.yMin, &view.yMax};
    std::array<std::optional<BigFloat>, 4> read;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        read[i] = BigFloat::fromDecimalText(*texts[i], precision);
        // Text may parse to a NaN or an infinity, and neither can be ordered or divided into
        // pixels.
        if (!read[i] || !mpfr_number_p(read[i]->get())) {
            return std::nullopt;
        }
    }
    if (mpfr_cmp(read[0]->get(), read[1]->get()) >= 0 || mpfr_cmp(read[2]->get(), read[3]->get()) >= 0) {
        return std::nullopt;
    }
    return std::array<BigFloat, 4>{*read[0], *read[1], *read[2], *read[3]};
}

bool needsDeepCounting(const DeepViewport& view)
{
    // The picture's size and limit as the long double viewport checks
    // them; the range is checked on the exact bounds, as a deep view's
    // long double ends may coincide.
    const std::optional<MandelbrotViewport> eighty = eightyBitViewport(view);
    if (!eighty || !isFiniteBounds(*eighty)) {
        return false;
    }
    // A 0 to 1 range stands in for the real one, so checkViewport judges only the size and the
    // iteration limit.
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
    // A long double of binary exponent e has steps of 2^(e - 64), so the first term asks for
    // kResolvedHeadroomBits of room above that step: for a largest bound of 2, e is 2 and the step
    // 2^-62. The second term makes spacings below 2^64 times the smallest normal long double count
    // as deep whatever the bounds are.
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
    // Both ends are pixel points, so five pixels from 0 to 1 are 0.25 apart; a single pixel would
    // divide by zero.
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
    // Covers the bits from the largest magnitude down to one spacing, plus 64 for places within a
    // spacing and the guard bits. With bounds up to 2 and a spacing of 2^-100, whose exponent is
    // -99, this is 2 + 99 + 64 = 165 plus the guard. The floor of 2 keeps room for values up to 4
    // even when the bounds are tiny.
    return e - binaryExponent(smallerSpacing(*exact)) + 64 + kDeepGuardBits;
}

bool textCounts(const std::string& text, long double value)
{
    long double read = 0.0L;
    // Compares the ten bytes that hold an 80-bit long double, as the padding after them is
    // indeterminate. Bitwise equality also tells -0 from 0.
    return readRealText(text, read) && std::memcmp(&read, &value, 10) == 0;
}

// Keeps the given text as long as it reads back to exactly this value, so a text already in use is
// not rewritten; otherwise the value itself is written out.
std::string boundText(const std::string& text, long double value)
{
    if (textCounts(text, value)) {
        return text;
    }
    return BigFloat::fromLongDouble(value, 64).toPlainDecimalText(kLongDoubleTextDigits);
}

std::string shortestBoundText(long double value)
{
    const BigFloat exact = BigFloat::fromLongDouble(value, 64);
    // Tries rising digit counts and takes the first that reads back bit for bit; 0.1 already
    // passes at 15 digits. The 64 bits above hold the whole mantissa, so the only rounding is in
    // the text.
    for (int digits = 15; digits <= 21; ++digits) {
        std::string text = exact.toPlainDecimalText(digits);
        if (textCounts(text, value)) {
            return text;
        }
    }
    return boundText("", value);
}

namespace {

// from + (p / extent)·(to − from) at `precision`.
BigFloat zoomedBound(const BigFloat& from, const BigFloat& to, std::int32_t p, std::int32_t extent, long precision)
{
    BigFloat edge(precision);
    // Here p counts pel edges, so the divisor is the full extent, not extent - 1 as in
    // pixelSpacing. On a side from -2 to 2 with 800 pels, edges 200 and 600 give -1 and 1.
    mpfr_sub(edge.get(), to.get(), from.get(), MPFR_RNDN);
    mpfr_mul_si(edge.get(), edge.get(), p, MPFR_RNDN);
    mpfr_div_si(edge.get(), edge.get(), extent, MPFR_RNDN);
    mpfr_add(edge.get(), edge.get(), from.get(), MPFR_RNDN);
    return edge;
}

// Significant digits of a bound of binary exponent `bound` that place it
// to a millionth of a spacing of binary exponent `spacing`.
int digitsFor(long bound, long spacing)
{
    // 0.30103 is log10(2), turning bits into decimal digits. Exponents 1 and -99 are 100 bits
    // apart, which gives 31 digits plus 7, so 38. The lower limit of 1 gives a bound smaller than
    // the spacing 8 digits.
    return static_cast<int>(std::ceil(static_cast<double>(std::max(bound - spacing, 1L)) * 0.30103)) + 7;
}

} // namespace

std::optional<DeepViewport> zoomDeepViewport(const DeepViewport& picture, const PixelBox& box)
{
    const long precision = textPrecision(picture) + 64;
    std::array<std::optional<BigFloat>, 4> read{
        BigFloat::fromDecimalText(picture.xMin, precision), BigFloat::fromDecimalText(picture.xMax, precision),
        BigFloat::fromDecimalText(picture.yMin, precision), BigFloat::fromDecimalText(picture.yMax, precision)};
    // mpfr_less_p is false for a NaN, so such bounds are refused here together with equal or
    // reversed ones.
    if (!read[0] || !read[1] || !read[2] || !read[3] || !mpfr_less_p(read[0]->get(), read[1]->get()) ||
        !mpfr_less_p(read[2]->get(), read[3]->get())) {
        return std::nullopt;
    }
    const std::array<BigFloat, 4> zoomed{zoomedBound(*read[0], *read[1], box.x1, picture.width, precision),
                                         zoomedBound(*read[0], *read[1], box.x2, picture.width, precision),
                                         zoomedBound(*read[2], *read[3], box.y1, picture.height, precision),
                                         zoomedBound(*read[2], *read[3], box.y2, picture.height, precision)};
    DeepViewport view;
    view.iterations = picture.iterations;
    // These are the new view's own default sides, not the picture's: the picture's size only
    // locates the box, while the digits must suit the spacing the new view will have.
    const std::array<std::int32_t, 2> sides{view.width, view.height};
    // Pointers into the view being built, so the loop below fills its four bounds in place.
    std::array<std::string*, 4> texts{&view.xMin, &view.xMax, &view.yMin, &view.yMax};
    for (std::size_t axis = 0; axis < 2; ++axis) {
        const BigFloat spacing = pixelSpacing(zoomed[2 * axis], zoomed[2 * axis + 1], sides[axis], precision);
        // Zero has no binary exponent. A box without extent gives a zero spacing, which is treated
        // as exponent 0, and a zero bound below borrows the spacing's exponent.
        const long spacingExponent = mpfr_zero_p(spacing.get()) ? 0 : static_cast<long>(mpfr_get_exp(spacing.get()));
        for (std::size_t i = 2 * axis; i < 2 * axis + 2; ++i) {
            const long boundExponent =
                mpfr_zero_p(zoomed[i].get()) ? spacingExponent : static_cast<long>(mpfr_get_exp(zoomed[i].get()));
            *texts[i] = zoomed[i].toPlainDecimalText(digitsFor(boundExponent, spacingExponent));
        }
    }
    return view;
}

std::optional<PelCornerTexts> pelCornerTexts(const DeepViewport& view, std::int32_t x, std::int32_t y)
{
    // Zooms to the single pel at (x, y); only the lower end of each axis is used, as that is the
    // pel's corner.
    const std::optional<DeepViewport> corner = zoomDeepViewport(view, PixelBox{x, y, x + 1, y + 1});
    if (!corner) {
        return std::nullopt;
    }
    const long precision = textPrecision(*corner) + 64;
    std::array<std::string, 2> texts;
    const std::array<const std::string*, 4> bounds{&view.xMin, &view.xMax, &view.yMin, &view.yMax};
    const std::array<const std::string*, 2> corners{&corner->xMin, &corner->yMin};
    const std::array<std::int32_t, 2> sides{view.width, view.height};
    for (std::size_t axis = 0; axis < 2; ++axis) {
        // These texts already parsed inside zoomDeepViewport, so the optionals hold values.
        const BigFloat from = *BigFloat::fromDecimalText(*bounds[2 * axis], precision);
        const BigFloat to = *BigFloat::fromDecimalText(*bounds[2 * axis + 1], precision);
        const BigFloat place = *BigFloat::fromDecimalText(*corners[axis], precision);
        BigFloat step(precision);
        mpfr_sub(step.get(), to.get(), from.get(), MPFR_RNDN);
        mpfr_div_si(step.get(), step.get(), sides[axis], MPFR_RNDN);
        const long stepExponent = binaryExponent(step);
        const long placeExponent = mpfr_zero_p(place.get()) ? stepExponent : binaryExponent(place);
        // Just enough digits to tell neighbouring pels apart, plus one: a place of exponent 1 and
        // a step of exponent -20 are 21 bits apart, giving 7 + 1 = 8 digits.
        const int digits =
            static_cast<int>(std::ceil(static_cast<double>(std::max(placeExponent - stepExponent, 1L)) * 0.30103)) + 1;
        texts[axis] = place.toDecimalText(digits);
    }
    return PelCornerTexts{texts[0], texts[1]};
}

WindowZoom zoomWindowView(const DeepViewport& current, const MandelbrotViewport& shown, const PixelBox& box)
{
    WindowZoom zoom{zoomViewport(shown, box), std::nullopt};
    const MandelbrotViewport& v = zoom.viewport;
    const DeepViewport asWritten{.xMin = boundText("", v.xMin),
                                 .xMax = boundText("", v.xMax),
                                 .yMin = boundText("", v.yMin),
                                 .yMax = boundText("", v.yMax),
                                 .iterations = v.iterations,
                                 .width = v.width,
                                 .height = v.height};
    // The view being left counts too: its texts may hold more than the long double bounds do, even
    // if the new view alone would not need them.
    if (!needsDeepCounting(current) && !needsDeepCounting(asWritten)) {
        return zoom;
    }
    std::optional<DeepViewport> exact = zoomDeepViewport(current, box);
    // Starts as a copy so that iterations and size stay, while the bounds are replaced by what the
    // exact texts read as; both halves of the result then describe the same place. If a text fails
    // to read, the plain long double zoom is returned instead.
    MandelbrotViewport read = v;
    if (!exact || !readRealText(exact->xMin, read.xMin) || !readRealText(exact->xMax, read.xMax) ||
        !readRealText(exact->yMin, read.yMin) || !readRealText(exact->yMax, read.yMax)) {
        return zoom;
    }
    return WindowZoom{read, std::move(exact)};
}
