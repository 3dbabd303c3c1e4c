/*
 * Builds the whole image in memory, a text header followed by binary rows, and writes it in one
 * go. The grid's kind picks the header and the row routine, which must agree.
 */
#include "scenario/PortableImage.h"

#include <fstream>

std::string PortableImage::encode(const PelGrid& grid)
{
    std::string out = grid.kind == PelKind::Bits ? "P4\n" : "P6\n";
    out += std::to_string(grid.width) + " " + std::to_string(grid.height) + "\n";
    // Only the pixmap header has a largest sample value.
    if (grid.kind == PelKind::Rgb)
        out += "255\n";
    // The grid's row 0 is the bottom one, so counting down puts the top row first.
    for (LONG y = grid.height - 1; y >= 0; --y) {
        if (grid.kind == PelKind::Bits)
            appendBitmapRow(grid, y, out);
        else
            appendPixmapRow(grid, y, out);
    }
    return out;
}

// Eight pels a byte, the leftmost in the high bit, the row padded to a byte.
void PortableImage::appendBitmapRow(const PelGrid& grid, LONG y, std::string& out)
{
    unsigned char byte = 0;
    for (LONG x = 0; x < grid.width; ++x) {
        if (grid.at(x, y) != 0)
            byte |= static_cast<unsigned char>(0x80 >> (x % 8));
        // With a width of 10, bytes go out at x 7 and x 9; the second holds pels 8 and 9 in its
        // two high bits and zeros below.
        if (x % 8 == 7 || x == grid.width - 1) {
            out += static_cast<char>(byte);
            byte = 0;
        }
    }
}

void PortableImage::appendPixmapRow(const PelGrid& grid, LONG y, std::string& out)
{
    for (LONG x = 0; x < grid.width; ++x) {
        ULONG rgb = grid.at(x, y);
        out += static_cast<char>((rgb >> 16) & 0xFF);
        out += static_cast<char>((rgb >> 8) & 0xFF);
        out += static_cast<char>(rgb & 0xFF);
    }
}

bool PortableImage::write(const std::string& path, const PelGrid& grid)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
        return false;
    std::string bytes = encode(grid);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing brings out errors of buffered writes before success is reported.
    return static_cast<bool>(file.flush());
}
