/*
 * Draws everything twice, on the bitmap in picture coordinates and on the window shifted by the
 * scroll positions. All window access goes through onWindow, which holds the critical section and
 * hands over the current shift.
 */
#include "calc/construction/ConstructionSurfaces.h"

#include <atomic>
#include <cstdint>

#include "platform/dos/DosApi.h"
#include "platform/gpi/GpiApi.h"
#include "plot/PlotView.h"

namespace {

// A scroll position that the window thread may change at any moment.
LONG currentPosition(const std::atomic<std::int32_t>& position)
{
    // Relaxed order is enough because only the number itself is read and no other data depends on
    // it.
    return position.load(std::memory_order_relaxed);
}

// With a shift of 100, pel column 120 lands at window column 20.
void drawLine(HPS ps, const PixelSegment& s, LONG dx, LONG dy)
{
    POINTL from{s.from.x - dx, s.from.y - dy};
    POINTL to{s.to.x - dx, s.to.y - dy};
    GpiMove(ps, &from);
    GpiLine(ps, &to);
}

} // namespace

ConstructionSurfaces::ConstructionSurfaces(HPS bitmapPS, PlotView& view) : bitmap_(bitmapPS), view_(view) {}

template <typename Draw>
void ConstructionSurfaces::onWindow(Draw draw)
{
    // The section holds back the other threads of the process, so the drawing passed in must be
    // short and must return normally to reach the exit.
    DosEnterCritSec();
    draw(view_.presentationSpace, currentPosition(view_.horzPos), currentPosition(view_.vertPos));
    DosExitCritSec();
}

void ConstructionSurfaces::erase()
{
    onWindow([](HPS ps, LONG, LONG) { GpiSetBackColor(ps, CLR_WHITE); });
    GpiSetBackColor(bitmap_, CLR_WHITE);
    onWindow([](HPS ps, LONG, LONG) { GpiErase(ps); });
    GpiErase(bitmap_);
}

void ConstructionSurfaces::setColour(LONG colour)
{
    onWindow([colour](HPS ps, LONG, LONG) { GpiSetColor(ps, colour); });
    GpiSetColor(bitmap_, colour);
}

void ConstructionSurfaces::setWindowLineAttributes()
{
    LINEBUNDLE bundle{};
    bundle.usMixMode = FM_OVERPAINT;
    bundle.fxWidth = LINEWIDTH_NORMAL;
    bundle.usType = LINETYPE_SOLID;
    onWindow([&bundle](HPS ps, LONG, LONG) {
        // Only the attributes named in the mask are taken from the bundle; the colour keeps its
        // setting.
        GpiSetAttrs(ps, PRIM_LINE, LBB_MIX_MODE | LBB_WIDTH | LBB_TYPE, 0, &bundle);
    });
}

void ConstructionSurfaces::point(PixelPoint p)
{
    segment(PixelSegment{p, p});
}

void ConstructionSurfaces::segment(const PixelSegment& s)
{
    drawLine(bitmap_, s, 0, 0);
    onWindow([&s](HPS ps, LONG dx, LONG dy) { drawLine(ps, s, dx, dy); });
}
