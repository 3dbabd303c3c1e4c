/*
 * Stores ink coverage row by row in one byte array and clips every write to its edges, so callers
 * may draw partly outside.
 */
#include "image/InkCanvas.h"

#include <algorithm>

InkCanvas::InkCanvas(std::int32_t width, std::int32_t height)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_))
{
}

std::uint8_t InkCanvas::at(std::int32_t x, std::int32_t y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    return pels_[static_cast<std::size_t>(y) * width_ + x];
}

void InkCanvas::ink(std::int32_t x, std::int32_t y, std::uint8_t coverage)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    std::uint8_t& pel = pels_[static_cast<std::size_t>(y) * width_ + x];
    // Overlapping strokes do not add up: 200 over 100 stays 200.
    pel = std::max(pel, coverage);
}

void InkCanvas::fill(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height)
{
    // Clipping example: left -1 and width 3 fill columns 0 and 1.
    for (std::int32_t y = std::max(0, top); y < std::min(height_, top + height); ++y) {
        for (std::int32_t x = std::max(0, left); x < std::min(width_, left + width); ++x)
            pels_[static_cast<std::size_t>(y) * width_ + x] = 255;
    }
}
