/*
 * Turns a stored resource bitmap into a 32-bit Qt image pel by pel; one check before the loop lets
 * the helpers index the stored bytes without bounds tests of their own.
 */
#include "platform/view/BitmapImage.h"

#include "platform/win/BitmapResource.h"

namespace {

std::size_t rowBytes(const BitmapResource& bitmap)
{
    // Rounds up to whole 32-bit words: 3 pels of 24 bits need 72 bits, and 103 / 32 * 4 gives 12
    // bytes.
    return (static_cast<std::size_t>(bitmap.cx) * bitmap.bitCount + 31) / 32 * 4;
}

// The 0xRRGGBB colour of pel x in a row of stored bytes.
QRgb pelOf(const BitmapResource& bitmap, const BYTE* row, LONG x)
{
    if (bitmap.bitCount == 24) {
        const BYTE* pel = row + 3 * x;
        return qRgb(pel[2], pel[1], pel[0]);
    }
    std::size_t bit = static_cast<std::size_t>(x) * bitmap.bitCount;
    // At 4 bits a pel, x = 3 gives bit 12 and shift 0, so the low half of byte 1.
    unsigned shift = 8 - bitmap.bitCount - bit % 8;
    unsigned index = (row[bit / 8] >> shift) & ((1u << bitmap.bitCount) - 1);
    // An index beyond the colour table becomes black instead of reading past its end.
    ULONG colour = index < bitmap.colours.size() ? bitmap.colours[index] : 0;
    return 0xFF000000u | colour;
}

bool readable(const BitmapResource& bitmap)
{
    bool known = bitmap.bitCount == 1 || bitmap.bitCount == 4 || bitmap.bitCount == 8 || bitmap.bitCount == 24;
    return known && bitmap.cx > 0 && bitmap.cy > 0 && bitmap.bits.size() >= rowBytes(bitmap) * bitmap.cy;
}

}  // namespace

// Rows are stored bottom up; the image's first line is the top row.
QImage BitmapImage::fromResource(const BitmapResource& bitmap)
{
    if (!readable(bitmap))
        return QImage();
    QImage image(bitmap.cx, bitmap.cy, QImage::Format_RGB32);
    std::size_t stride = rowBytes(bitmap);
    for (LONG y = 0; y < bitmap.cy; ++y) {
        const BYTE* row = bitmap.bits.data() + stride * static_cast<std::size_t>(bitmap.cy - 1 - y);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (LONG x = 0; x < bitmap.cx; ++x)
            line[x] = pelOf(bitmap, row, x);
    }
    return image;
}
