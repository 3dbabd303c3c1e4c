// Where the boundary scan's drawing goes: the picture's bitmap and, while
// the picture is drawn live, the window too, shifted by the scroll
// positions of the moment it is drawn. The scan's colours, pels and lines
// are kept in order and drawn a batch at a time, one call per surface, when
// the batch is full and at every flush. Should a batch call fail, the
// batch goes to that surface one call at a time as the scan made them: a
// failed pel beeps; failed colour changes and lines are ignored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "calc/mandelbrot/MandelbrotJob.h"
#include "platform/gpi/GpiTypes.h"
#include "platform/win/WinTypes.h"

class MandelbrotSurfaces {
public:
    MandelbrotSurfaces(HPS bitmap, const MandelbrotJob& job);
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
    // Where a batch goes: a surface and the shift of its coordinates.
    struct Target {
        HPS ps;
        POINTL shift;
    };

    void keep(std::int32_t x0, std::int32_t x1, std::int32_t y, Shape shape);
    const PELSPAN* kept() const { return capacity_ == kBatch ? batch_.get() : &single_; }
    const Shape* shapes() const { return capacity_ == kBatch ? shapes_.get() : &singleShape_; }
    void drawBatch(const Target& target);
    // The batch one call at a time, as the scan made them.
    void drawOneByOne(const Target& target) const;
    POINTL windowShift() const;

    HPS bitmap_;
    HPS window_;
    const PlotView& view_;
    LiveDrawing live_;
    // The colour the scan selected since the last kept call, if any.
    LONG colour_ = PELSPAN_CURRENT_COLOR;
    // The kept calls as spans in picture coordinates, drawn on the bitmap
    // as they stand, and the shape of each. Without memory for a batch,
    // every call is drawn at once.
    std::unique_ptr<PELSPAN[]> batch_;
    std::unique_ptr<Shape[]> shapes_;
    PELSPAN single_{};
    Shape singleShape_ = Shape::Pel;
    std::size_t capacity_ = 1;
    std::size_t size_ = 0;
    // The batch shifted for the window.
    std::unique_ptr<PELSPAN[]> spans_;
};
