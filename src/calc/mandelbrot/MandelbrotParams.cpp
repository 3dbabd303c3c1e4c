#include "calc/mandelbrot/MandelbrotParams.h"

#include "dialogs/RecordDialog.h"
#include "dialogs/StandardBounds.h"
#include "resources/dlg.h"

namespace {

constexpr FieldBounds PLANE = closedRange(-4.0L, 4.0L);

// OK needs a rectangle of the plane that is not empty on either axis.
bool rectangleOrdered(const MandelbrotParams& p)
{
    return p.xMin < p.xMax && p.yMin < p.yMax;
}

// The half of the test that failed.
const char* rectangleRefusal(const MandelbrotParams& p)
{
    return p.xMin < p.xMax ? "y (min) must be below y (max)" : "x (min) must be below x (max)";
}

} // namespace

const FieldTable<MandelbrotParams>& mandelbrotFields()
{
    using P = MandelbrotParams;
    static const FieldTable<P> table{
        IDD_MANDELBROT,
        {
            realField("xMin", IDC_MB_X_MIN, PLANE, &P::xMin),
            realField("xMax", IDC_MB_X_MAX, PLANE, &P::xMax),
            realField("yMin", IDC_MB_Y_MIN, PLANE, &P::yMin),
            realField("yMax", IDC_MB_Y_MAX, PLANE, &P::yMax),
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
    return runRecordDialog(mandelbrotFields(), params, DialogMode::Edit);
}

LONG showMandelbrotParams(MandelbrotParams& params, const char* caption)
{
    return runRecordDialog(mandelbrotFields(), params, DialogMode::ReadOnly, caption);
}
