/*
 * Repeats each drawing call on the bitmap and, when live, on the window: the bitmap takes picture
 * coordinates as they are, the window takes them less the scroll positions.
 */
#include "calc/mandelbrot/MandelbrotSurfaces.h"

#include "platform/dos/DosApi.h"
#include "platform/gpi/GpiApi.h"
#include "plot/PlotView.h"

namespace {

void setPelOrBeep(HPS ps, POINTL at)
{
    if (GpiSetPel(ps, &at) == GPI_ERROR)
        DosBeep(60, 100);
}

} // namespace

// The view is kept by reference, so job.view must be set and must outlive this object.
MandelbrotSurfaces::MandelbrotSurfaces(HPS bitmap, const MandelbrotJob& job)
    : bitmap_(bitmap), window_(job.view->presentationSpace), view_(*job.view), live_(job.drawWhileComputing)
{
}

void MandelbrotSurfaces::setColour(std::int32_t index)
{
    GpiSetColor(bitmap_, index);
    if (live_ == LiveDrawing::On)
        GpiSetColor(window_, index);
}

void MandelbrotSurfaces::setPel(std::int32_t x, std::int32_t y)
{
    setPelOrBeep(bitmap_, POINTL{x, y});
    if (live_ == LiveDrawing::On)
        setPelOrBeep(window_, onWindow(x, y));
}

void MandelbrotSurfaces::horizontalLine(std::int32_t x0, std::int32_t x1, std::int32_t y)
{
    // GpiLine starts at the current position of its own presentation space, so each surface needs
    // a GpiMove first.
    if (live_ == LiveDrawing::On) {
        POINTL from = onWindow(x0, y);
        GpiMove(window_, &from);
    }
    POINTL from{x0, y};
    POINTL to{x1, y};
    GpiMove(bitmap_, &from);
    GpiLine(bitmap_, &to);
    if (live_ == LiveDrawing::On) {
        POINTL end = onWindow(x1, y);
        GpiLine(window_, &end);
    }
}

POINTL MandelbrotSurfaces::onWindow(std::int32_t x, std::int32_t y) const
{
    // With scroll positions 100 and 50, picture pel (120, 80) lands on window pel (20, 30).
    return POINTL{x - view_.horzPos.load(std::memory_order_relaxed), y - view_.vertPos.load(std::memory_order_relaxed)};
}
