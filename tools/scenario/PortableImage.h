// Writes pels as a portable bitmap (PBM, binary P4: one bit per pel, 1 is
// black) or a portable pixmap (PPM, binary P6), top row first as the formats
// require.
#pragma once

#include <string>
#include <vector>

#include "platform/base/BaseTypes.h"

enum class PelKind { Bits, Rgb };

// Pels of a picture in rows from the bottom up: bits (0 or 1) or 0xRRGGBB.
struct PelGrid {
    LONG width = 0;
    LONG height = 0;
    PelKind kind = PelKind::Rgb;
    std::vector<ULONG> pels;

    ULONG at(LONG x, LONG y) const { return pels[static_cast<std::size_t>(y) * width + x]; }
};

class PortableImage {
public:
    // PBM for bits, PPM for colours; false when the file cannot be written.
    static bool write(const std::string& path, const PelGrid& grid);
    // The bytes of the file write() produces.
    static std::string encode(const PelGrid& grid);

private:
    static void appendBitmapRow(const PelGrid& grid, LONG y, std::string& out);
    static void appendPixmapRow(const PelGrid& grid, LONG y, std::string& out);
};
