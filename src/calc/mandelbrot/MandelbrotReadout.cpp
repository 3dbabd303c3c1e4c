#include "calc/mandelbrot/MandelbrotReadout.h"

#include "calc/common/ReadoutText.h"
#include "dialogs/NumberText.h"

namespace {

// The dialogs show 15 decimals.
constexpr int DIALOG_DECIMALS = 15;

// The dialog's text of V cut to the decimals the step resolves, so that the
// readout and the zoom dialog agree in every digit the readout shows; a
// step finer than the dialog's decimals is read out on its own terms.
std::string asTheDialogShows(long double v, long double step)
{
    const int decimals = readoutDecimals(step);
    if (decimals > DIALOG_DECIMALS)
        return readoutSample(v, step);
    return cutDecimals(formatExtended15(v), decimals);
}

} // namespace

MandelbrotPlace mandelbrotPlace(const MandelbrotViewport& viewport, std::int32_t x, std::int32_t y)
{
    const MandelbrotViewport corner = zoomViewport(viewport, PixelBox{x, y, x + 1, y + 1});
    MandelbrotPlace place;
    place.a = corner.xMin;
    place.b = corner.yMin;
    place.dx = (viewport.xMax - viewport.xMin) / static_cast<long double>(viewport.width);
    place.dy = (viewport.yMax - viewport.yMin) / static_cast<long double>(viewport.height);
    return place;
}

std::string mandelbrotReadout(const MandelbrotViewport& viewport, std::int32_t x, std::int32_t y)
{
    const MandelbrotPlace place = mandelbrotPlace(viewport, x, y);
    const std::string b = asTheDialogShows(place.b, place.dy);
    const std::string imaginary = b[0] == '-' ? " - " + b.substr(1) : " + " + b;
    return "c = " + asTheDialogShows(place.a, place.dx) + imaginary + "i";
}
