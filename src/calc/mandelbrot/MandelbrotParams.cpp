/*
 * Binds the Mandelbrot parameter record to its dialog. One field table pairs each control with a
 * record member and its bounds; editing and read-only display both run on it, and the record zooms
 * build their axes from it. The order check and its refusal message first turn the record into
 * exact texts through exactViewOf, so they judge the same bounds that deep counting reads.
 */
#include "calc/mandelbrot/MandelbrotParams.h"

#include "dialogs/RecordDialog.h"
#include "numeric/BigFloat.h"
#include "dialogs/StandardBounds.h"
#include "resources/dlg.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

constexpr FieldBounds PLANE = closedRange(-4.0L, 4.0L);

// Whether the exact value of text `low` lies below that of `high`.
bool exactlyBelow(const std::string& low, const std::string& high)
{
    // Character counts stand in for digit counts; a sign or point only raises the precision, as
    // "-0.75" counts 5 for its 3 digits. Both texts are read at the longer one's precision.
    const long precision = BigFloat::bitsForDigits(std::max(low.size(), high.size())) + 64;
    const std::optional<BigFloat> a = BigFloat::fromDecimalText(low, precision);
    const std::optional<BigFloat> b = BigFloat::fromDecimalText(high, precision);
    // Equal bounds, or a text that is not a number, give false.
    return a && b && mpfr_less_p(a->get(), b->get());
}

// OK needs a rectangle of the plane that is not empty on either axis,
// compared on the exact texts: a deep view's long double ends may coincide.
bool rectangleOrdered(const MandelbrotParams& p)
{
    const DeepViewport view = exactViewOf(p);
    return exactlyBelow(view.xMin, view.xMax) && exactlyBelow(view.yMin, view.yMax);
}

// The half of the test that failed.
const char* rectangleRefusal(const MandelbrotParams& p)
{
    const DeepViewport view = exactViewOf(p);
    // Meant for a record rectangleOrdered has refused: x is tested first, so it is named when both
    // axes fail.
    return exactlyBelow(view.xMin, view.xMax) ? "y (min) must be below y (max)" : "x (min) must be below x (max)";
}

} // namespace

DeepViewport exactViewOf(const MandelbrotParams& params)
{
    // A text left behind by a changed bound does not win: with xMin = -2 and the text "-2.5",
    // boundText writes out -2 instead.
    return DeepViewport{.xMin = boundText(params.xMinText, params.xMin),
                        .xMax = boundText(params.xMaxText, params.xMax),
                        .yMin = boundText(params.yMinText, params.yMin),
                        .yMax = boundText(params.yMaxText, params.yMax),
                        .iterations = params.iterations,
                        .width = params.resolutionX,
                        .height = params.resolutionY};
}

const FieldTable<MandelbrotParams>& mandelbrotFields()
{
    using P = MandelbrotParams;
    // Built on the first call and shared by reference afterwards. The three colorMode choices
    // store 0, 1 and 2, which must stay equal to the ColourMode values.
    static const FieldTable<P> table{
        IDD_MANDELBROT,
        {
            exactRealField("xMin", IDC_MB_X_MIN, PLANE, &P::xMin, &P::xMinText),
            exactRealField("xMax", IDC_MB_X_MAX, PLANE, &P::xMax, &P::xMaxText),
            exactRealField("yMin", IDC_MB_Y_MIN, PLANE, &P::yMin, &P::yMinText),
            exactRealField("yMax", IDC_MB_Y_MAX, PLANE, &P::yMax, &P::yMaxText),
            integerField("iterations", IDC_MB_ITERATIONS, closedRange(50.0L, 215752192.0L), &P::iterations),
            integerField("resolutionX", IDC_MB_RESOLUTION_X, RESOLUTION_CLOSED, &P::resolutionX),
            integerField("resolutionY", IDC_MB_RESOLUTION_Y, RESOLUTION_CLOSED, &P::resolutionY),
        },
        0,
        &P::dialogOwner,
        {
            {"colorMode", IDC_MB_COLOUR, ButtonRole::Choice, &P::colorMode, 0},
            {"colorMode", IDC_MB_BLACK_WHITE, ButtonRole::Choice, &P::colorMode, 1},
            {"colorMode", IDC_MB_SET_ONLY, ButtonRole::Choice, &P::colorMode, 2},
            {"drawWhileComputing", IDC_MB_DRAW_LIVE, ButtonRole::OffFromOne, &P::drawWhileComputing},
        },
        rectangleOrdered,
        "xMin below xMax and yMin below yMax",
        rectangleRefusal,
    };
    return table;
}

LONG editMandelbrotParams(MandelbrotParams& params)
{
    // The dialog's result is passed on unchanged.
    return runRecordDialog(mandelbrotFields(), params, DialogMode::Edit);
}

LONG showMandelbrotParams(MandelbrotParams& params, const char* caption)
{
    return runRecordDialog(mandelbrotFields(), params, DialogMode::ReadOnly, caption);
}
