/*
 * Maps a pel back to its point of the plane and writes that as text, handing the formatter the
 * pixel step along with each coordinate.
 */
#include "calc/mandelbrot/MandelbrotReadout.h"

#include "calc/common/ReadoutText.h"

MandelbrotPlace mandelbrotPlace(const MandelbrotViewport& viewport, std::int32_t x, std::int32_t y)
{
    MandelbrotPlace place;
    // The default width 400 on −2.5 … 1.5 gives dx = 4 / 399; a width of 1 would divide by zero.
    place.dx = (viewport.xMax - viewport.xMin) / static_cast<long double>(viewport.width - 1);
    place.dy = (viewport.yMax - viewport.yMin) / static_cast<long double>(viewport.height - 1);
    place.a = viewport.xMin + place.dx * static_cast<long double>(x);
    place.b = viewport.yMin + place.dy * static_cast<long double>(y);
    return place;
}

std::string mandelbrotReadout(const MandelbrotViewport& viewport, std::int32_t x, std::int32_t y)
{
    const MandelbrotPlace place = mandelbrotPlace(viewport, x, y);
    const std::string b = readoutSample(place.b, place.dy);
    // The sign moves into the joining text: "-0.5" becomes " - 0.5".
    const std::string imaginary = b[0] == '-' ? " - " + b.substr(1) : " + " + b;
    return "c = " + readoutSample(place.a, place.dx) + imaginary + "i";
}
