#include "image/PngWriter.h"

#include <csetjmp>

#include <png.h>

namespace {

// libpng reports an error by a jump back to the call that set it up, which
// then answers false: the caller says what failed, so libpng's own text is
// not printed. Its warnings are of no use to a writer and are dropped.
[[noreturn]] void jumpBack(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// Colour rows go out unfiltered and with the fastest deflate: on pictures
// of large areas of a few colours, trying every filter on every row and the
// default deflate took longer than the picture's whole calculation, for
// files a quarter smaller.
constexpr int kFastestDeflate = 1;

} // namespace

PngWriter::~PngWriter()
{
    release();
}

void PngWriter::release()
{
    if (!png_)
        return;
    auto png = static_cast<png_structp>(png_);
    auto info = static_cast<png_infop>(info_);
    png_destroy_write_struct(&png, info ? &info : nullptr);
    png_ = nullptr;
    info_ = nullptr;
}

bool PngWriter::begin(std::FILE* file, std::uint32_t width, std::uint32_t height, PngPelFormat format)
{
    release();
    failed_ = false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, jumpBack, ignoreWarning);
    if (!png)
        return !(failed_ = true);
    png_ = png;
    png_infop info = png_create_info_struct(png);
    if (!info)
        return !(failed_ = true);
    info_ = info;
    if (setjmp(png_jmpbuf(png)))
        return !(failed_ = true);
    png_init_io(png, file);
    const int bitDepth = format == PngPelFormat::OneBitGrey ? 1 : 8;
    const int colourType = format == PngPelFormat::Rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_GRAY;
    png_set_IHDR(png, info, width, height, bitDepth, colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (format == PngPelFormat::Rgb) {
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_compression_level(png, kFastestDeflate);
    }
    png_write_info(png, info);
    return true;
}

bool PngWriter::writeRow(const std::uint8_t* row)
{
    if (failed_ || !png_)
        return false;
    auto png = static_cast<png_structp>(png_);
    if (setjmp(png_jmpbuf(png)))
        return !(failed_ = true);
    png_write_row(png, row);
    return true;
}

bool PngWriter::finish()
{
    if (failed_ || !png_)
        return false;
    auto png = static_cast<png_structp>(png_);
    if (setjmp(png_jmpbuf(png)))
        return !(failed_ = true);
    png_write_end(png, static_cast<png_infop>(info_));
    release();
    return true;
}
