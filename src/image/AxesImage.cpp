#include "image/AxesImage.h"

#include <algorithm>
#include <limits>

#include "image/TextFace.h"

AxesImage::AxesImage(std::int32_t width, std::int32_t height, const AxisMarks& bottom, const AxisMarks& left,
                     const std::string& caption, const TextFace& face)
    : pictureWidth_(width), pictureHeight_(height)
{
    const std::int32_t line = face.lineHeight();
    std::int32_t widestLeft = 0;
    for (const AxisMark& mark : left.marks)
        widestLeft = std::max(widestLeft, face.advance(mark.label));
    std::int32_t widestBottom = 0;
    for (const AxisMark& mark : bottom.marks)
        widestBottom = std::max(widestBottom, face.advance(mark.label));
    // The left ruler: gap, labels, gap, tick and the ruler's line; on the
    // right room for half a label centred under the last column.
    const std::int32_t leftWidth = kAxisGap + widestLeft + kAxisGap + kAxisTickLength + 1;
    const std::int32_t rightMargin = widestBottom / 2 + kAxisGap;
    width_ = std::max(leftWidth + width + rightMargin, face.advance(caption) + 2 * kAxisGap);
    top_ = InkCanvas(width_, kAxisGap + line + kAxisGap);
    left_ = InkCanvas(leftWidth, height);
    // The line and ticks, the labels, the name, then the caption.
    bottom_ = InkCanvas(width_, kAxisTickLength + 1 + kAxisGap + 3 * line + 2 * kAxisGap);
    face.draw(left.name, top_, kAxisGap, kAxisGap + face.ascent());
    drawLeft(left, face);
    drawBottom(bottom, face);
    face.draw(caption, bottom_, kAxisGap, bottom_.height() - kAxisGap - line + face.ascent());
}

// The line under the picture, a tick down from it under each column
// marked, labels centred under their ticks within the image, each left out
// where it would run into the one before; the name centred on the line
// below.
void AxesImage::drawBottom(const AxisMarks& axis, const TextFace& face)
{
    const std::int32_t left = left_.width();
    const std::int32_t line = face.lineHeight();
    bottom_.fill(left - 1, 0, pictureWidth_ + 1, 1);
    const std::int32_t labelTop = kAxisTickLength + 1 + kAxisGap;
    std::int32_t labelsEnd = std::numeric_limits<std::int32_t>::min() / 2;
    for (const AxisMark& mark : axis.marks) {
        if (mark.pel < 0 || mark.pel >= pictureWidth_)
            continue;
        const std::int32_t x = left + mark.pel;
        bottom_.fill(x, 1, 1, kAxisTickLength);
        const std::int32_t labelWidth = face.advance(mark.label);
        const std::int32_t start = std::clamp(x - labelWidth / 2, 0, std::max(0, width_ - labelWidth));
        if (start < labelsEnd + 2 * kAxisGap)
            continue;
        face.draw(mark.label, bottom_, start, labelTop + face.ascent());
        labelsEnd = start + labelWidth;
    }
    const std::int32_t nameWidth = face.advance(axis.name);
    face.draw(axis.name, bottom_, left + (pictureWidth_ - nameWidth) / 2, labelTop + line + face.ascent());
}

// The line beside the picture, a tick out from it beside each row marked
// (rows counted from the bottom), labels right-aligned against their
// ticks, centred on them and kept within the ruler.
void AxesImage::drawLeft(const AxisMarks& axis, const TextFace& face)
{
    const std::int32_t edge = left_.width() - 1;
    const std::int32_t line = face.lineHeight();
    left_.fill(edge, 0, 1, pictureHeight_);
    for (const AxisMark& mark : axis.marks) {
        if (mark.pel < 0 || mark.pel >= pictureHeight_)
            continue;
        const std::int32_t y = pictureHeight_ - 1 - mark.pel;
        left_.fill(edge - kAxisTickLength, y, kAxisTickLength, 1);
        const std::int32_t top = std::clamp(y - line / 2, 0, std::max(0, pictureHeight_ - line));
        const std::int32_t right = edge - kAxisTickLength - kAxisGap;
        face.draw(mark.label, left_, right - face.advance(mark.label), top + face.ascent());
    }
}

namespace {

// Ink as a level: full ink black, none white.
std::uint8_t level(std::uint8_t ink)
{
    return static_cast<std::uint8_t>(255 - ink);
}

void putLevel(std::uint8_t* out, int channels, std::uint8_t value)
{
    for (int c = 0; c < channels; ++c)
        out[c] = value;
}

} // namespace

// One image row of a band that spans the image.
bool AxesImage::writeInkRow(PngWriter& png, std::vector<std::uint8_t>& row, int channels, const InkCanvas& band,
                            std::int32_t y) const
{
    const std::uint8_t* ink = band.row(y);
    for (std::int32_t x = 0; x < width_; ++x)
        putLevel(row.data() + static_cast<std::size_t>(x) * channels, channels, level(ink[x]));
    return png.writeRow(row.data());
}

bool AxesImage::write(std::FILE* file, PngPelFormat format, const PictureRow& pictureRow) const
{
    const int channels = format == PngPelFormat::Rgb ? 3 : 1;
    PngWriter png;
    if (format == PngPelFormat::OneBitGrey ||
        !png.begin(file, static_cast<std::uint32_t>(width_), static_cast<std::uint32_t>(height()), format))
        return false;
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width_) * channels);
    for (std::int32_t y = 0; y < top_.height(); ++y) {
        if (!writeInkRow(png, row, channels, top_, y))
            return false;
    }
    const std::size_t pictureAt = static_cast<std::size_t>(left_.width()) * channels;
    const std::size_t pictureEnd = pictureAt + static_cast<std::size_t>(pictureWidth_) * channels;
    std::fill(row.begin() + static_cast<std::ptrdiff_t>(pictureEnd), row.end(), std::uint8_t{255});
    for (std::int32_t y = 0; y < pictureHeight_; ++y) {
        const std::uint8_t* ink = left_.row(y);
        for (std::int32_t x = 0; x < left_.width(); ++x)
            putLevel(row.data() + static_cast<std::size_t>(x) * channels, channels, level(ink[x]));
        if (!pictureRow(y, row.data() + pictureAt) || !png.writeRow(row.data()))
            return false;
    }
    for (std::int32_t y = 0; y < bottom_.height(); ++y) {
        if (!writeInkRow(png, row, channels, bottom_, y))
            return false;
    }
    return png.finish() && std::fflush(file) == 0 && !std::ferror(file);
}
