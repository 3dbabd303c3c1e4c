// The backing store of a window: 0xRRGGBB pels stored as 32-bit words,
// origin at the lower left, initially white, under its own lock. A listener hears of every change
// with the bounding rectangle of the pels drawn.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/base/BaseTypes.h"
#include "platform/gpi/PelAccess.h"
#include "platform/gpi/PelBuffer.h"

class Surface {
public:
    using DirtyListener = std::function<void(const RECTL&)>;

    static constexpr ULONG WHITE = 0xFFFFFF;
    // Value pel() gives outside the surface.
    static constexpr ULONG NO_PEL = 0xFFFFFFFF;

    Surface(LONG cx, LONG cy);

    LONG width() const;
    LONG height() const;
    // Keeps the lower-left content; pels that become visible are white.
    void resize(LONG cx, LONG cy);

    ULONG pel(LONG x, LONG y) const;
    // Sets one pel (clipped) and tells the listener.
    void setPel(LONG x, LONG y, ULONG rgb);
    // Fills RECT (clipped) and tells the listener.
    void fill(const RECTL& rect, ULONG rgb);
    // Copy of all pels, rows bottom-up.
    std::vector<ULONG> snapshot(LONG* cx, LONG* cy) const;

    void setDirtyListener(DirtyListener listener);
    // Tells the listener that RECT changed. Call it without holding lock().
    void notifyDirty(const RECTL& rect) const;

    PelAccess lock() { return PelAccess(mutex_, pels_); }

private:
    mutable std::mutex mutex_;
    PelBuffer pels_;
    mutable std::mutex listenerMutex_;
    std::shared_ptr<const DirtyListener> listener_;
};
