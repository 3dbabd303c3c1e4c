/*
 * Holds its locks from constructor to destructor and meanwhile merges touched rectangles into one
 * bounding box. Without an open device context, or with a memory one that has no bitmap, pels() is
 * null but attributes() still works.
 */
#include "platform/gpi/DrawingScope.h"

#include <algorithm>

#include "platform/dos/CriticalSection.h"
#include "platform/gpi/Bitmap.h"
#include "platform/gpi/DeviceContext.h"
#include "platform/gpi/PresentationSpace.h"
#include "platform/gpi/Surface.h"

DrawingScope::DrawingScope(PresentationSpace& ps) : ps_(ps)
{
    lockState();
    lockTarget();
}

DrawingScope::~DrawingScope()
{
    // Releases in reverse order of locking. All three must be free before notifyDirty, so that a
    // listener which draws or locks in turn can't deadlock on them.
    pels_ = PelAccess();
    state_.unlock();
    if (critical_.owns_lock())
        critical_.unlock();
    if (surface_ && dirty_.xLeft < dirty_.xRight)
        surface_->notifyDirty(dirty_);
}

DrawingAttributes& DrawingScope::attributes()
{
    return ps_.attributes_;
}

void DrawingScope::touched(const RECTL& rect)
{
    if (!surface_ || rect.xLeft >= rect.xRight || rect.yBottom >= rect.yTop)
        return;
    // An empty box is replaced, not merged: its zeros would stretch a rectangle starting at 10
    // back to 0.
    if (dirty_.xLeft >= dirty_.xRight) {
        dirty_ = rect;
        return;
    }
    dirty_ = {std::min(dirty_.xLeft, rect.xLeft), std::min(dirty_.yBottom, rect.yBottom),
              std::max(dirty_.xRight, rect.xRight), std::max(dirty_.yTop, rect.yTop)};
}

// Whether the critical section is needed is read before the state lock is
// taken, so the lock order holds; should the association change in between,
// the locks are taken again.
void DrawingScope::lockState()
{
    for (;;) {
        bool onSurface = ps_.onSurface_.load();
        if (onSurface)
            critical_ = std::unique_lock<std::recursive_mutex>(CriticalSection::mutex());
        state_ = std::unique_lock<std::mutex>(ps_.mutex_);
        if (ps_.onSurface_.load() == onSurface)
            return;
        state_.unlock();
        if (critical_.owns_lock())
            critical_.unlock();
    }
}

void DrawingScope::lockTarget()
{
    const std::shared_ptr<DeviceContext>& dc = ps_.dc_;
    if (!dc || dc->closed())
        return;
    if (dc->kind() == DeviceContext::Kind::Surface) {
        // This shared copy keeps the surface alive for notifyDirty, which runs after the state
        // lock is gone.
        surface_ = dc->surface();
        pels_ = surface_->lock();
    } else if (ps_.bitmap_) {
        pels_ = ps_.bitmap_->lock();
    }
}
