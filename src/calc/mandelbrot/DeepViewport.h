// A Mandelbrot viewport whose bounds are the exact decimal texts the user
// typed or a zoom produced, and the test that decides whether long double
// resolves it. Where it does, the picture is the one of the long double
// viewport read from the texts, counted as ever; only beyond it are the
// pixels counted by perturbation (PerturbationCount).
#pragma once

#include "calc/mandelbrot/MandelbrotViewport.h"
#include "numeric/BigFloat.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

struct DeepViewport {
    std::string xMin = "-2.5";
    std::string xMax = "1.5";
    std::string yMin = "-1.5";
    std::string yMax = "1.5";
    std::int32_t iterations = MandelbrotViewport{}.iterations;
    std::int32_t width = MandelbrotViewport{}.width;
    std::int32_t height = MandelbrotViewport{}.height;
};

// Bits of headroom the pixel spacing must keep above the last bit of a long
// double of the coordinates' magnitude for the long double picture to be
// taken as resolved: the spacing is at least 2^10 of those units, so
// neighbouring pixels lie 1024 roundings apart.
constexpr long kResolvedHeadroomBits = 10;

// Whether the view is counted by perturbation: its texts are numbers of
// long double range with xMin < xMax and yMin < yMax (exactly: the long
// double ends may coincide), its size and limit valid, and the
// smaller of the pixel spacings (xMax − xMin) / (W − 1) and
// (yMax − yMin) / (H − 1), computed from the texts with 64 bits more than
// their digits need, lies below 2^(e − 64 + kResolvedHeadroomBits), where
// 2^(e − 1) ≤ m < 2^e for the largest magnitude m of the four bounds
// (2^(e − 64) is then the last bit of a long double of m's size), or below
// the least normal long double times 2^64. Anything else is counted as
// ever, so a view that cannot be counted is refused by the checks of the
// long double viewport as ever.
bool needsDeepCounting(const DeepViewport& view);

// The long double viewport the texts stand for, read as the parameter
// dialogs read a number (its first 19 significant digits); empty for a
// text that is not a number.
std::optional<MandelbrotViewport> eightyBitViewport(const DeepViewport& view);

// Bits of mantissa the view's pixels and orbits are computed with: the
// span from the bounds' magnitude (at least 2, as orbits reach it) down to
// the pixel spacing, plus 64 bits for the offsets of long double size and
// kDeepGuardBits for the rounding of long orbits. 0 for a view whose texts
// are not numbers or whose range is empty.
constexpr long kDeepGuardBits = 32;
long deepPrecisionBits(const DeepViewport& view);

// (to − from) / (pixels − 1) at `precision`: the spacing of the pixels of a
// side from `from` to `to`.
BigFloat pixelSpacing(const BigFloat& from, const BigFloat& to, std::int32_t pixels, long precision);

// Bits that carry every digit of the view's four texts, and 64 more.
long textPrecision(const DeepViewport& view);

// The view's bounds read from its texts at `precision`, in the order xMin,
// xMax, yMin, yMax; empty unless all four are numbers and each minimum lies
// below its maximum.
std::optional<std::array<BigFloat, 4>> readBoundTexts(const DeepViewport& view, long precision);

// Significant digits of the text written for a long double bound that has
// no text of its own: far below its last bit.
constexpr int kLongDoubleTextDigits = 40;

// Whether the parameter dialogs' reading of `text` (its first 19
// significant digits) gives `value` bit for bit.
bool textCounts(const std::string& text, long double value);

// The exact text of a bound whose long double value is `value`: `text`
// when the parameter dialogs' reading of it gives that value bit for bit,
// otherwise the value itself, written to kLongDoubleTextDigits digits.
// Bounds the program writes are plain decimals, without an exponent
// however small they are, as the dialogs' coordinate fields read them.
std::string boundText(const std::string& text, long double value);

// The shortest text of 15 to 21 significant digits whose reading by the
// parameter dialogs is `value` bit for bit; boundText's text of it when
// none is.
std::string shortestBoundText(long double value);

// The corner of pel (x, y) of the view, a = xMin + (x / W)·(xMax − xMin)
// and b likewise, as the zoom computes it from the texts, each written
// with the significant digits that resolve the step (xMax − xMin) / W
// (or (yMax − yMin) / H) and one more. Empty for a view whose texts are not
// numbers in order.
struct PelCornerTexts {
    std::string a;
    std::string b;
};
std::optional<PelCornerTexts> pelCornerTexts(const DeepViewport& view, std::int32_t x, std::int32_t y);

// The zoom of zoomViewport computed exactly from the texts: xMin +
// (x1 / W)·(xMax − xMin) … for the box on a picture of the view's size,
// written to the digits that place the new view's pixels to a millionth of
// their spacing. The limit is kept; the size is the default one. Empty for
// a view whose texts are not numbers in order.
std::optional<DeepViewport> zoomDeepViewport(const DeepViewport& picture, const PixelBox& box);

// A zoom of the Mandelbrot window into `box` on the picture `shown` of the
// view `current` (its exact texts, of `shown`'s size): the long double zoom
// as written (zoomViewport), with no texts, unless `current` or that zoom
// needs deep counting; then the exact zoom of the texts, with the long
// double bounds read from them as the dialogs read a number.
struct WindowZoom {
    MandelbrotViewport viewport;
    std::optional<DeepViewport> exact;
};
WindowZoom zoomWindowView(const DeepViewport& current, const MandelbrotViewport& shown, const PixelBox& box);
