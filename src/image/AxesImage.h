// A picture framed by rulers and a caption, written as one PNG image: the
// left ruler beside the picture's left edge, the bottom ruler under it,
// their axes' names, and below everything a line of text. The picture's
// pels come row by row from the caller and are written as they are.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "image/InkCanvas.h"
#include "image/PngWriter.h"

class TextFace;

// A tick at a pel along the axis (0 at the picture's left or bottom).
struct AxisMark {
    std::int32_t pel = 0;
    std::string label;
};

struct AxisMarks {
    std::string name;
    std::vector<AxisMark> marks;
};

// Pels a tick reaches out from the ruler's line, and the gaps between
// ticks, labels and lines of text.
inline constexpr std::int32_t kAxisTickLength = 5;
inline constexpr std::int32_t kAxisGap = 2;

class AxesImage {
public:
    // Lays out the rulers of a WIDTH × HEIGHT picture and the caption.
    AxesImage(std::int32_t width, std::int32_t height, const AxisMarks& bottom, const AxisMarks& left,
              const std::string& caption, const TextFace& face);

    std::int32_t width() const { return width_; }
    std::int32_t height() const { return top_.height() + pictureHeight_ + bottom_.height(); }
    // Where the picture's top-left pel lies in the image.
    std::int32_t pictureLeft() const { return left_.width(); }
    std::int32_t pictureTop() const { return top_.height(); }

    // Reads picture row ROW (0 the top) into OUT in the image's format.
    using PictureRow = std::function<bool(std::int32_t row, std::uint8_t* out)>;
    // Writes the image, Rgb or EightBitGrey, ink black on white; false
    // when a picture row or the file fails.
    bool write(std::FILE* file, PngPelFormat format, const PictureRow& pictureRow) const;

private:
    void drawBottom(const AxisMarks& axis, const TextFace& face);
    void drawLeft(const AxisMarks& axis, const TextFace& face);
    bool writeInkRow(PngWriter& png, std::vector<std::uint8_t>& row, int channels, const InkCanvas& band,
                     std::int32_t y) const;

    std::int32_t pictureWidth_;
    std::int32_t pictureHeight_;
    std::int32_t width_ = 0;
    InkCanvas top_; // the left axis's name, across the image
    InkCanvas left_; // the left ruler, beside the picture's rows
    InkCanvas bottom_; // the bottom ruler, its name and the caption, across
};
