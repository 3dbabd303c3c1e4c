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

// "c = a + bi" of the texts, "c = a - bi" for a negative b.
std::string readoutOf(const std::string& a, const std::string& b)
{
    const std::string imaginary = b[0] == '-' ? " - " + b.substr(1) : " + " + b;
    return "c = " + a + imaginary + "i";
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
    return readoutOf(asTheDialogShows(place.a, place.dx), asTheDialogShows(place.b, place.dy));
}

std::string mandelbrotReadout(const DeepViewport& view, const MandelbrotViewport& viewport, std::int32_t x,
                              std::int32_t y)
{
    if (!needsDeepCounting(view))
        return mandelbrotReadout(viewport, x, y);
    const std::optional<PelCornerTexts> corner = pelCornerTexts(view, x, y);
    if (!corner)
        return mandelbrotReadout(viewport, x, y);
    return readoutOf(corner->a, corner->b);
}
