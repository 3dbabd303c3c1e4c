// A presentation space: attributes, the device context it is associated
// with and, on a memory device, the selected bitmap. Its state is guarded
// by its own lock; drawing locks the target's pels as well (see
// DrawingScope for the order).
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/base/BaseTypes.h"
#include "platform/gpi/DrawingAttributes.h"
#include "platform/gpi/GpiTypes.h"
#include "platform/gpi/PelBlock.h"

class Bitmap;
class DeviceContext;
class DrawingScope;
class PelConverter;
class PelBuffer;
class Rasterizer;

class PresentationSpace {
public:
    explicit PresentationSpace(HPS handle);

    HPS handle() const { return handle_; }

    // Associates with DC, or dissociates (and deselects the bitmap) for
    // nullptr. Fails when already associated with another device context.
    bool associate(std::shared_ptr<DeviceContext> dc);
    // Selects BITMAP (nullptr deselects); returns the previous bitmap or
    // HBM_ERROR.
    HBITMAP setBitmap(std::shared_ptr<Bitmap> bitmap);
    HBITMAP selectedBitmap() const;
    // Deselects the bitmap and dissociates, before destruction.
    void release();

    // Runs F on the attributes under the lock and returns its result.
    template <class F>
    auto withAttributes(F f)
    {
        std::lock_guard<std::mutex> guard(mutex_);
        return f(attributes_);
    }

    LONG setPel(POINTL point);
    // Sets pel (X, BOTTOM + i) for every i in [0, COUNT) whose flag is not
    // zero, as setPel would one by one, under one lock.
    LONG setPelColumn(LONG x, LONG bottom, const BYTE* flags, LONG count);
    // Draws the spans in order, each in its colour, as setColor, setPel
    // and line would, under one lock.
    LONG setPelSpans(const PELSPAN* spans, LONG count);
    LONG queryPel(POINTL point);
    LONG line(POINTL end);
    LONG box(LONG control, POINTL corner);
    bool erase();
    bool fillRect(const RECTL& rect, LONG colour);

    LONG queryBits(LONG scanStart, LONG scans, BYTE* buffer, BITMAPINFO2* info);
    LONG setBits(LONG scanStart, LONG scans, const BYTE* buffer, const BITMAPINFO2* info);

    // Copies the pels of AREA (clipped to the target); nothing without one.
    std::optional<PelBlock> copyBlock(const RECTL& area);
    // Combines TARGET with SOURCE (nullptr for operations without a source)
    // whose pel at SOURCEORIGIN lands on TARGET's lower left.
    bool transfer(const RECTL& target, const PelBlock* source, POINTL sourceOrigin, LONG rop);
    // Copies SOURCERECT of SOURCE with its lower left at DEST; a 1-bit
    // source shows FOREGROUND for 1-bits and BACKGROUND for 0-bits.
    bool drawImage(const PelBlock& source, const RECTL& sourceRect, POINTL dest, LONG foreground, LONG background);

private:
    friend class DrawingScope;

    static Rasterizer rasterFor(PelBuffer& pels, const DrawingAttributes& attributes);

    static void combine(DrawingScope& scope, const RECTL& target, const PelBlock* source, POINTL sourceOrigin,
                        const PelConverter& convert, LONG rop);

    const HPS handle_;
    mutable std::mutex mutex_;
    // Whether drawing must take the process-wide critical section; changes
    // only under mutex_.
    std::atomic<bool> onSurface_{false};
    std::shared_ptr<DeviceContext> dc_;
    std::shared_ptr<Bitmap> bitmap_;
    DrawingAttributes attributes_;
};
