// A rectangle of ink coverage, one byte a pel (0 none, 255 full), rows
// from the top: what text and rules are drawn into before they become
// pels of an image.
#pragma once

#include <cstdint>
#include <vector>

class InkCanvas {
public:
    InkCanvas() = default;
    InkCanvas(std::int32_t width, std::int32_t height);

    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    // The coverage at a pel; 0 outside.
    std::uint8_t at(std::int32_t x, std::int32_t y) const;
    // Adds coverage at a pel, keeping the larger; nothing outside.
    void ink(std::int32_t x, std::int32_t y, std::uint8_t coverage);
    // Full coverage over a rectangle, clipped to the canvas.
    void fill(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);
    const std::uint8_t* row(std::int32_t y) const { return pels_.data() + static_cast<std::size_t>(y) * width_; }

private:
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::vector<std::uint8_t> pels_;
};
