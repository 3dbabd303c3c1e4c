#include "resources/ProductBitmap.h"

namespace {

constexpr LONG side = 80;
constexpr LONG rowBytes = side / 2;  // 4 bits per pel; 40 bytes is already a multiple of 4

// White behind the picture, then fifteen colours from deep blue through
// green to red along lambda.
std::vector<ULONG> palette()
{
    std::vector<ULONG> colours{0xFFFFFF};
    for (int i = 0; i < 15; ++i) {
        double t = i / 14.0;
        auto red = static_cast<ULONG>(0x20 + t * 0xC0);
        auto green = static_cast<ULONG>(0x30 + (t < 0.5 ? t : 1.0 - t) * 2 * 0x90);
        auto blue = static_cast<ULONG>(0xC0 * (1.0 - t) + 0x20);
        colours.push_back(red << 16 | green << 8 | blue);
    }
    return colours;
}

void setPel(std::vector<BYTE>& bits, LONG x, LONG y, BYTE index)
{
    BYTE& byte = bits[static_cast<std::size_t>(y * rowBytes + x / 2)];
    byte = (x % 2 == 0) ? static_cast<BYTE>((byte & 0x0F) | index << 4) : static_cast<BYTE>((byte & 0xF0) | index);
}

}  // namespace

// Each column is one lambda from 2.9 to 4; after a transient the orbit's
// points are plotted with the column's colour, x = 0 at the bottom row.
BitmapResource productBitmap()
{
    BitmapResource bitmap;
    bitmap.cx = side;
    bitmap.cy = side;
    bitmap.bitCount = 4;
    bitmap.colours = palette();
    bitmap.bits.assign(static_cast<std::size_t>(rowBytes * side), 0);
    for (LONG column = 0; column < side; ++column) {
        double lambda = 2.9 + 1.1 * (column + 0.5) / side;
        auto colour = static_cast<BYTE>(1 + column * 15 / side);
        double x = 0.5;
        for (int i = 0; i < 300; ++i)
            x = lambda * x * (1.0 - x);
        for (int i = 0; i < 120; ++i) {
            x = lambda * x * (1.0 - x);
            setPel(bitmap.bits, column, static_cast<LONG>(x * (side - 1) + 0.5), colour);
        }
    }
    return bitmap;
}
