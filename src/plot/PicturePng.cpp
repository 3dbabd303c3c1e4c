/*
 * Turns a picture's bitmap into PNG output, reading it one row at a time through the picture's
 * memory presentation space. One entry point writes the bare picture and drives the PNG writer
 * itself; the other passes a row-producing callback to the axes image, which asks for picture rows
 * as it writes. Both treat a picture as one-bit when planes times bits per pel is 1, and otherwise
 * let its tone decide between grey and colour. Bitmap rows count from the bottom and PNG rows from
 * the top, so both paths turn the row number round.
 */
#include "plot/PicturePng.h"

#include <cstdint>
#include <vector>

#include "image/AxesImage.h"
#include "image/PngWriter.h"
#include "platform/gpi/GpiApi.h"
#include "plot/PlotPicture.h"

namespace {

// The header of one row's bits in the format the picture is read in, with
// room for a one-bit colour table.
struct RowFormat {
    explicit RowFormat(USHORT bitCount)
    {
        // The query also fills in a colour table behind the fixed header, so the storage must
        // reach past the structure itself.
        info.resize(sizeof(BITMAPINFO2) + 2 * sizeof(RGB2));
        auto* header = reinterpret_cast<BITMAPINFO2*>(info.data());
        header->cbFix = sizeof(BITMAPINFOHEADER2);
        header->cPlanes = 1;
        header->cBitCount = bitCount;
    }
    BITMAPINFO2* header() { return reinterpret_cast<BITMAPINFO2*>(info.data()); }
    std::vector<BYTE> info;
};

// One bit a pel, 1 where drawn: complemented, so drawn pels are black.
bool writeOneBitRows(const PlotPicture& picture, PngWriter& png)
{
    const auto width = static_cast<std::size_t>(picture.width.load());
    // Bitmap rows are padded to whole 32-bit units: a width of 33 gives 64 / 32 * 4 = 8 bytes.
    const std::size_t rowBytes = (width + 31) / 32 * 4;
    std::vector<BYTE> row(rowBytes);
    RowFormat format(1);
    // Row height - 1 is the top of the bitmap, so counting down delivers the rows in PNG order.
    for (LONG y = picture.height - 1; y >= 0; --y) {
        if (GpiQueryBitmapBits(picture.memoryPS, y, 1, row.data(), format.header()) != 1)
            return false;
        for (BYTE& b : row)
            b = static_cast<BYTE>(~b);
        if (!png.writeRow(row.data()))
            return false;
    }
    return true;
}

// 24-bit rows, blue green red, turned into red green blue, or into one
// level a pel (the green, equal to the others) for a grey picture.
bool writeColourRows(const PlotPicture& picture, PngWriter& png)
{
    const bool grey = picture.tone == PictureTone::GreyLevels;
    const auto width = static_cast<std::size_t>(picture.width.load());
    // Three bytes a pel, rounded up to a multiple of four: 5 pels need 15 bytes and take 16.
    std::vector<BYTE> row((3 * width + 3) / 4 * 4);
    std::vector<std::uint8_t> rgb(3 * width);
    RowFormat format(24);
    for (LONG y = picture.height - 1; y >= 0; --y) {
        if (GpiQueryBitmapBits(picture.memoryPS, y, 1, row.data(), format.header()) != 1)
            return false;
        // For a grey picture this packs one byte a pel into the front of the buffer, and the loop
        // below does not run.
        for (std::size_t x = 0; x < width && grey; ++x)
            rgb[x] = row[3 * x + 1];
        for (std::size_t x = 0; x < width && !grey; ++x) {
            rgb[3 * x] = row[3 * x + 2];
            rgb[3 * x + 1] = row[3 * x + 1];
            rgb[3 * x + 2] = row[3 * x];
        }
        if (!png.writeRow(rgb.data()))
            return false;
    }
    return true;
}

// One row of a one-bit picture at a level a pel: drawn black, else white.
bool oneBitLevels(const PlotPicture& picture, LONG y, std::vector<BYTE>& bits, std::uint8_t* out)
{
    RowFormat format(1);
    if (GpiQueryBitmapBits(picture.memoryPS, y, 1, bits.data(), format.header()) != 1)
        return false;
    // The leftmost pel sits in the highest bit of its byte: x = 10 reads byte 1 shifted right by
    // 5.
    for (LONG x = 0; x < picture.width; ++x)
        out[x] = (bits[static_cast<std::size_t>(x) / 8] >> (7 - x % 8)) & 1 ? 0 : 255;
    return true;
}

// One row of a colour picture, red green blue, or its levels when grey.
bool colourPels(const PlotPicture& picture, LONG y, std::vector<BYTE>& bits, std::uint8_t* out)
{
    RowFormat format(24);
    if (GpiQueryBitmapBits(picture.memoryPS, y, 1, bits.data(), format.header()) != 1)
        return false;
    const bool grey = picture.tone == PictureTone::GreyLevels;
    for (LONG x = 0; x < picture.width; ++x) {
        const BYTE* pel = bits.data() + 3 * static_cast<std::size_t>(x);
        if (grey) {
            out[x] = pel[1];
        } else {
            out[3 * x] = pel[2];
            out[3 * x + 1] = pel[1];
            out[3 * x + 2] = pel[0];
        }
    }
    return true;
}

} // namespace

bool writePictureWithAxes(const PlotPicture& picture, const AxesImage& axes, std::FILE* file)
{
    const bool oneBit = picture.planes * picture.bitCount == 1;
    const bool grey = oneBit || picture.tone == PictureTone::GreyLevels;
    const auto width = static_cast<std::size_t>(picture.width.load());
    // Sized for 24-bit rows, which is also enough for the padded row of a one-bit picture of the
    // same width. The callback reuses it for each row.
    std::vector<BYTE> bits((3 * width + 3) / 4 * 4);
    const LONG height = picture.height;
    return axes.write(file, grey ? PngPelFormat::EightBitGrey : PngPelFormat::Rgb,
                      [&](std::int32_t row, std::uint8_t* out) {
                          // Row 0 of the image is the top one, so with a height of 600 it reads
                          // bitmap row 599.
                          const LONG y = height - 1 - row;
                          return oneBit ? oneBitLevels(picture, y, bits, out) : colourPels(picture, y, bits, out);
                      });
}

bool writePictureAsPng(const PlotPicture& picture, std::FILE* file)
{
    // The format chosen here must match what the row writers deliver: packed bits, one byte a pel,
    // or three.
    const bool oneBit = picture.planes * picture.bitCount == 1;
    const PngPelFormat format = oneBit            ? PngPelFormat::OneBitGrey
        : picture.tone == PictureTone::GreyLevels ? PngPelFormat::EightBitGrey
                                                  : PngPelFormat::Rgb;
    PngWriter png;
    if (!png.begin(file, static_cast<std::uint32_t>(picture.width.load()),
                   static_cast<std::uint32_t>(picture.height.load()), format))
        return false;
    if (!(oneBit ? writeOneBitRows(picture, png) : writeColourRows(picture, png)))
        return false;
    // Flushing brings out write errors still hidden in the stream's buffer, and ferror catches
    // earlier ones. The file stays open for the caller.
    return png.finish() && std::fflush(file) == 0 && !std::ferror(file);
}
