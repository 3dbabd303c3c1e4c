// Where the boundary scan's drawing goes: the picture's bitmap and, while
// the picture is drawn live, the window too, shifted by the scroll
// positions of the moment it is drawn. The scan's colours, pels and lines
// are kept in order and drawn a batch at a time, one call per surface, when
// the batch is full and at every flush. Should a batch call fail, the
// batch goes to that surface one call at a time as the scan made them: a
// failed pel beeps; failed colour changes and lines are ignored.
//
// Drawn on a thread of its own, a full batch is handed to that thread and
// the scan goes on keeping calls in a second batch meanwhile; a flush
// returns once everything kept is drawn. Either way every surface sees the
// same calls in the same order.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "calc/mandelbrot/MandelbrotJob.h"
#include "platform/gpi/GpiTypes.h"
#include "platform/win/WinTypes.h"

// Which thread draws the kept batches.
enum class SurfaceDrawing {
    OnCaller, // the thread that keeps the calls, at once
    OnOwnThread, // a thread of the surfaces' own, beside the caller
};

class MandelbrotSurfaces {
public:
    // Without memory for two batches or a thread, the caller draws.
    MandelbrotSurfaces(HPS bitmap, const MandelbrotJob& job, SurfaceDrawing drawing = SurfaceDrawing::OnCaller);
    // Draws what is still kept.
    ~MandelbrotSurfaces();
    MandelbrotSurfaces(const MandelbrotSurfaces&) = delete;
    MandelbrotSurfaces& operator=(const MandelbrotSurfaces&) = delete;

    void setColour(std::int32_t index);
    void setPel(std::int32_t x, std::int32_t y);
    // A line in row y from x0 through x1.
    void horizontalLine(std::int32_t x0, std::int32_t x1, std::int32_t y);

    // Draws every kept call on the bitmap, then on the window.
    void flush();

    // Calls kept before a batch is drawn.
    static constexpr std::size_t kBatch = 4096;

private:
    enum class Shape : std::uint8_t { Pel, Line };
    struct Kept {
        PELSPAN span;
        Shape shape;
    };
    // Where a batch goes: a surface and the shift of its coordinates.
    struct Target {
        HPS ps;
        POINTL shift;
    };
    // Kept calls, in the order the scan made them.
    struct Batch {
        const Kept* kept = nullptr;
        std::size_t size = 0;
    };

    void keep(std::int32_t x0, std::int32_t x1, std::int32_t y, Shape shape);
    // The kept batch drawn now or handed to the drawing thread; the next
    // calls are kept in a free batch.
    void drawKept();
    // The batch on the bitmap, then on the window when live.
    void drawOnSurfaces(const Batch& batch);
    void drawBatch(const Batch& batch, const Target& target);
    // The batch one call at a time, as the scan made them.
    void drawOneByOne(const Batch& batch, const Target& target) const;
    POINTL windowShift() const;
    Kept* keeping();

    // The drawing thread: draws each batch handed to it, until told to end.
    void drawHandedBatches();
    void waitUntilDrawn();
    void startThread();

    HPS bitmap_;
    HPS window_;
    const PlotView& view_;
    LiveDrawing live_;
    // The colour the scan selected since the last kept call, if any.
    LONG colour_ = PELSPAN_CURRENT_COLOR;
    // Without memory for a batch, every call is drawn at once. With a
    // drawing thread, two: one kept, one drawn.
    std::unique_ptr<Kept[]> batches_[2];
    std::size_t keepingIn_ = 0;
    Kept single_{};
    std::size_t capacity_ = 1;
    std::size_t size_ = 0;
    std::unique_ptr<PELSPAN[]> spans_; // drawn by one thread at a time

    // The drawing thread's hand-over, under mutex_.
    std::mutex mutex_;
    std::condition_variable changed_;
    Batch handed_;
    bool drawing_ = false; // a handed batch not drawn yet
    bool ending_ = false;
    std::thread drawer_;
};
