#include "calc/mandelbrot/MandelbrotSurfaces.h"

#include "platform/dos/DosApi.h"
#include "platform/gpi/GpiApi.h"
#include "plot/PlotView.h"

#include <new>
#include <system_error>

namespace {

void setPelOrBeep(HPS ps, POINTL at)
{
    if (GpiSetPel(ps, &at) == GPI_ERROR)
        DosBeep(60, 100);
}

} // namespace

MandelbrotSurfaces::MandelbrotSurfaces(HPS bitmap, const MandelbrotJob& job, SurfaceDrawing drawing)
    : bitmap_(bitmap), window_(job.view->presentationSpace), view_(*job.view), live_(job.drawWhileComputing),
      spans_(new (std::nothrow) PELSPAN[kBatch])
{
    batches_[0].reset(new (std::nothrow) Kept[kBatch]);
    if (batches_[0] && spans_)
        capacity_ = kBatch;
    if (drawing == SurfaceDrawing::OnOwnThread && capacity_ == kBatch) {
        batches_[1].reset(new (std::nothrow) Kept[kBatch]);
        if (batches_[1])
            startThread();
    }
}

MandelbrotSurfaces::~MandelbrotSurfaces()
{
    flush();
    if (drawer_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ending_ = true;
        }
        changed_.notify_all();
        drawer_.join();
    }
}

void MandelbrotSurfaces::startThread()
{
    try {
        drawer_ = std::thread([this] { drawHandedBatches(); });
    } catch (const std::system_error&) {
        batches_[1].reset();
    }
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

MandelbrotSurfaces::Kept* MandelbrotSurfaces::keeping()
{
    return capacity_ == kBatch ? batches_[keepingIn_].get() : &single_;
}

void MandelbrotSurfaces::keep(std::int32_t x0, std::int32_t x1, std::int32_t y, Shape shape)
{
    keeping()[size_++] = Kept{PELSPAN{x0, x1, y, colour_}, shape};
    colour_ = PELSPAN_CURRENT_COLOR;
    if (size_ == capacity_)
        drawKept();
}

void MandelbrotSurfaces::drawKept()
{
    const Batch batch{keeping(), size_};
    size_ = 0;
    if (!drawer_.joinable()) {
        drawOnSurfaces(batch);
        return;
    }
    waitUntilDrawn();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        handed_ = batch;
        drawing_ = true;
    }
    changed_.notify_all();
    keepingIn_ = 1 - keepingIn_;
}

void MandelbrotSurfaces::flush()
{
    if (size_ > 0)
        drawKept();
    if (drawer_.joinable())
        waitUntilDrawn();
    if (colour_ != PELSPAN_CURRENT_COLOR) {
        GpiSetColor(bitmap_, colour_);
        if (live_ == LiveDrawing::On)
            GpiSetColor(window_, colour_);
        colour_ = PELSPAN_CURRENT_COLOR;
    }
}

void MandelbrotSurfaces::waitUntilDrawn()
{
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !drawing_; });
}

void MandelbrotSurfaces::drawHandedBatches()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return drawing_ || ending_; });
        if (!drawing_)
            return;
        const Batch batch = handed_;
        lock.unlock();
        drawOnSurfaces(batch);
        lock.lock();
        drawing_ = false;
        changed_.notify_all();
    }
}

void MandelbrotSurfaces::drawOnSurfaces(const Batch& batch)
{
    drawBatch(batch, Target{bitmap_, POINTL{0, 0}});
    if (live_ == LiveDrawing::On)
        drawBatch(batch, Target{window_, windowShift()});
}

void MandelbrotSurfaces::drawBatch(const Batch& batch, const Target& target)
{
    if (!spans_) {
        drawOneByOne(batch, target);
        return;
    }
    for (std::size_t i = 0; i < batch.size; ++i) {
        const PELSPAN& span = batch.kept[i].span;
        spans_[i] = PELSPAN{span.x0 + target.shift.x, span.x1 + target.shift.x, span.y + target.shift.y, span.colour};
    }
    if (GpiSetPelSpans(target.ps, spans_.get(), static_cast<LONG>(batch.size)) == GPI_ERROR)
        drawOneByOne(batch, target);
}

void MandelbrotSurfaces::drawOneByOne(const Batch& batch, const Target& target) const
{
    for (std::size_t i = 0; i < batch.size; ++i) {
        const PELSPAN& span = batch.kept[i].span;
        if (span.colour != PELSPAN_CURRENT_COLOR)
            GpiSetColor(target.ps, span.colour);
        POINTL from{span.x0 + target.shift.x, span.y + target.shift.y};
        if (batch.kept[i].shape == Shape::Pel) {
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
    return POINTL{-view_.horzPos.load(std::memory_order_relaxed), -view_.vertPos.load(std::memory_order_relaxed)};
}
