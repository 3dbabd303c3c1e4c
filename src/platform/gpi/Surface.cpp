/*
 * Guards a 32-bit pel buffer with one mutex and the change listener with another. Drawing through
 * fill clips and writes under the pel lock, then reports the clipped rectangle after releasing it,
 * so that a listener may call back into the surface without deadlocking on the non-recursive
 * mutex.
 */
#include "platform/gpi/Surface.h"

#include <algorithm>

namespace {

LONG nonNegative(LONG value)
{
    return std::max<LONG>(value, 0);
}

} // namespace

Surface::Surface(LONG cx, LONG cy) : pels_(nonNegative(cx), nonNegative(cy), 32, WHITE) {}

// Another thread may resize between calls to width and height; snapshot gives both sizes and the
// pels under one lock.
LONG Surface::width() const
{
    std::lock_guard<std::mutex> guard(mutex_);
    return pels_.width();
}

LONG Surface::height() const
{
    std::lock_guard<std::mutex> guard(mutex_);
    return pels_.height();
}

void Surface::resize(LONG cx, LONG cy)
{
    std::lock_guard<std::mutex> guard(mutex_);
    pels_.resize(nonNegative(cx), nonNegative(cy), WHITE);
}

ULONG Surface::pel(LONG x, LONG y) const
{
    std::lock_guard<std::mutex> guard(mutex_);
    return pels_.contains(x, y) ? pels_.at(x, y) : NO_PEL;
}

void Surface::setPel(LONG x, LONG y, ULONG rgb)
{
    fill({x, y, x + 1, y + 1}, rgb);
}

void Surface::fill(const RECTL& rect, ULONG rgb)
{
    RECTL clipped;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        clipped = {std::max<LONG>(rect.xLeft, 0), std::max<LONG>(rect.yBottom, 0),
                   std::min(rect.xRight, pels_.width()), std::min(rect.yTop, pels_.height())};
        // A rectangle wholly outside would come out inverted: xLeft 50 on a 40-pel surface gives
        // xRight 40. Raising it to 50 makes it empty, and the listener is then not called.
        clipped.xRight = std::max(clipped.xRight, clipped.xLeft);
        clipped.yTop = std::max(clipped.yTop, clipped.yBottom);
        pels_.fill(clipped, rgb);
    }
    if (clipped.xLeft < clipped.xRight && clipped.yBottom < clipped.yTop)
        notifyDirty(clipped);
}

std::vector<ULONG> Surface::snapshot(LONG* cx, LONG* cy) const
{
    std::lock_guard<std::mutex> guard(mutex_);
    if (cx)
        *cx = pels_.width();
    if (cy)
        *cy = pels_.height();
    std::vector<ULONG> pels(static_cast<std::size_t>(pels_.width()) * static_cast<std::size_t>(pels_.height()));
    for (LONG y = 0; y < pels_.height(); ++y)
        pels_.readSpan(0, y, pels_.width(), pels.data() + static_cast<std::size_t>(y) * pels_.width());
    return pels;
}

void Surface::setDirtyListener(DirtyListener listener)
{
    // An empty function is stored as a null pointer, so notifyDirty needs only one test.
    auto shared = listener ? std::make_shared<const DirtyListener>(std::move(listener)) : nullptr;
    std::lock_guard<std::mutex> guard(listenerMutex_);
    listener_ = std::move(shared);
}

void Surface::notifyDirty(const RECTL& rect) const
{
    std::shared_ptr<const DirtyListener> listener;
    {
        std::lock_guard<std::mutex> guard(listenerMutex_);
        // The shared copy keeps the listener alive during the call, even if it is replaced
        // meanwhile; a replaced listener can therefore still finish or receive a call already
        // under way.
        listener = listener_;
    }
    if (listener)
        (*listener)(rect);
}
