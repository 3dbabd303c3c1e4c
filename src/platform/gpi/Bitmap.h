// A bitmap: its pels under its own lock, and the presentation space it is
// selected in (at most one).
#pragma once

#include <mutex>

#include "platform/base/BaseTypes.h"
#include "platform/gpi/PelAccess.h"
#include "platform/gpi/PelBuffer.h"

class Bitmap {
public:
    // Every pel starts as raw 0. Throws std::bad_alloc when memory is short.
    Bitmap(HBITMAP handle, LONG cx, LONG cy, LONG bitCount);

    HBITMAP handle() const { return handle_; }
    LONG width() const { return cx_; }
    LONG height() const { return cy_; }
    LONG bitCount() const { return bitCount_; }

    PelAccess lock() { return PelAccess(mutex_, pels_); }

    // Selects the bitmap in PS; false when it is selected in another one or
    // deleted.
    bool select(HPS ps);
    void deselect(HPS ps);
    HPS selectedIn() const;
    // Marks the bitmap deleted unless it is selected; true on success.
    bool markDeleted();

private:
    const HBITMAP handle_;
    const LONG cx_;
    const LONG cy_;
    const LONG bitCount_;
    mutable std::mutex mutex_;
    PelBuffer pels_;
    HPS selectedIn_ = NULLHANDLE;
    bool deleted_ = false;
};
