/*
 * Queues coloured pels and lines and replays them in call order on the bitmap and, when live, on
 * the window. The setters feed keep(), which flushes a full queue; flush() hands the same queue to
 * drawBatch() once per surface. The job's view is held by reference, so it must outlive this
 * object, whose destructor still draws.
 */
#include "calc/mandelbrot/MandelbrotSurfaces.h"

#include "platform/dos/DosApi.h"
#include "platform/gpi/GpiApi.h"
#include "plot/PlotView.h"

#include <new>

namespace {

void setPelOrBeep(HPS ps, POINTL at)
{
    if (GpiSetPel(ps, &at) == GPI_ERROR)
        DosBeep(60, 100);
}

} // namespace

MandelbrotSurfaces::MandelbrotSurfaces(HPS bitmap, const MandelbrotJob& job)
    : bitmap_(bitmap), window_(job.view->presentationSpace), view_(*job.view), live_(job.drawWhileComputing),
      batch_(new (std::nothrow) PELSPAN[kBatch]), shapes_(new (std::nothrow) Shape[kBatch]),
      spans_(new (std::nothrow) PELSPAN[kBatch])
{
    // All three arrays or none: if one is missing, capacity_ stays 1 and keep() uses the single
    // slot, flushing after every call.
    if (batch_ && shapes_ && spans_)
        capacity_ = kBatch;
}

MandelbrotSurfaces::~MandelbrotSurfaces()
{
    flush();
}

// A colour is kept with the next pel or line; one selected last of all is
// set at the flush.
void MandelbrotSurfaces::setColour(std::int32_t index)
{
    colour_ = index;
}

void MandelbrotSurfaces::setPel(std::int32_t x, std::int32_t y)
{
    keep(x, x, y, Shape::Pel);
}

void MandelbrotSurfaces::horizontalLine(std::int32_t x0, std::int32_t x1, std::int32_t y)
{
    keep(x0, x1, y, Shape::Line);
}

void MandelbrotSurfaces::keep(std::int32_t x0, std::int32_t x1, std::int32_t y, Shape shape)
{
    PELSPAN* spans = capacity_ == kBatch ? batch_.get() : &single_;
    Shape* shapes = capacity_ == kBatch ? shapes_.get() : &singleShape_;
    spans[size_] = PELSPAN{x0, x1, y, colour_};
    shapes[size_] = shape;
    ++size_;
    // Only the first call after setColour carries the colour. After setColour(4) and two pels, the
    // spans hold 4 and then PELSPAN_CURRENT_COLOR, so replay order matters.
    colour_ = PELSPAN_CURRENT_COLOR;
    if (size_ == capacity_)
        flush();
}

void MandelbrotSurfaces::flush()
{
    if (size_ > 0) {
        drawBatch(Target{bitmap_, POINTL{0, 0}});
        if (live_ == LiveDrawing::On)
            drawBatch(Target{window_, windowShift()});
        // Emptied only after both surfaces are drawn, since both read the same kept spans.
        size_ = 0;
    }
    if (colour_ != PELSPAN_CURRENT_COLOR) {
        GpiSetColor(bitmap_, colour_);
        if (live_ == LiveDrawing::On)
            GpiSetColor(window_, colour_);
        colour_ = PELSPAN_CURRENT_COLOR;
    }
}

void MandelbrotSurfaces::drawBatch(const Target& target)
{
    if (!spans_) {
        drawOneByOne(target);
        return;
    }
    const PELSPAN* spans = kept();
    // The shift goes into a copy, leaving the kept spans in picture coordinates. Scrolled 30 to
    // the right, x 100 is drawn at 70.
    if (target.shift.x != 0 || target.shift.y != 0) {
        for (std::size_t i = 0; i < size_; ++i) {
            const PELSPAN& span = spans[i];
            spans_[i] =
                PELSPAN{span.x0 + target.shift.x, span.x1 + target.shift.x, span.y + target.shift.y, span.colour};
        }
        spans = spans_.get();
    }
    // The fallback starts again from the unshifted spans and adds the shift itself, so it is not
    // applied twice.
    if (GpiSetPelSpans(target.ps, spans, static_cast<LONG>(size_)) == GPI_ERROR)
        drawOneByOne(target);
}

void MandelbrotSurfaces::drawOneByOne(const Target& target) const
{
    const PELSPAN* spans = kept();
    const Shape* shape = shapes();
    for (std::size_t i = 0; i < size_; ++i) {
        const PELSPAN& span = spans[i];
        if (span.colour != PELSPAN_CURRENT_COLOR)
            GpiSetColor(target.ps, span.colour);
        POINTL from{span.x0 + target.shift.x, span.y + target.shift.y};
        if (shape[i] == Shape::Pel) {
            setPelOrBeep(target.ps, from);
            continue;
        }
        POINTL to{span.x1 + target.shift.x, from.y};
        GpiMove(target.ps, &from);
        GpiLine(target.ps, &to);
    }
}

POINTL MandelbrotSurfaces::windowShift() const
{
    // Read afresh at each flush, so one batch lands at one scroll position even if the view
    // scrolls meanwhile.
    return POINTL{-view_.horzPos.load(std::memory_order_relaxed), -view_.vertPos.load(std::memory_order_relaxed)};
}
