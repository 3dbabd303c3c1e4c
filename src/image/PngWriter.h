// Writes a PNG image row by row through libpng, top row first, so that a
// picture of any size needs only one row of memory: one-bit greyscale (bit
// 0 black, bit 1 white), eight-bit greyscale or eight-bit RGB. No window system involved.
#pragma once

#include <cstdint>
#include <cstdio>

enum class PngPelFormat { OneBitGrey, Rgb, EightBitGrey };

class PngWriter {
public:
    PngWriter() = default;
    ~PngWriter();
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    // Writes the header to an open file; false when libpng or the file fails.
    bool begin(std::FILE* file, std::uint32_t width, std::uint32_t height, PngPelFormat format);
    // One row: (width + 7) / 8 bytes, leftmost pel in the top bit, for
    // OneBitGrey; 3 × width bytes red, green, blue for Rgb; width grey
    // levels (0 black) for EightBitGrey.
    bool writeRow(const std::uint8_t* row);
    // The end of the image; false when any step failed.
    bool finish();

private:
    void release();

    void* png_ = nullptr;
    void* info_ = nullptr;
    bool failed_ = false;
};
