// The icon as a PNG of a given size, drawn on a finer canvas and scaled down
// so that the diagram's pels blend into grey where they are denser than the
// icon's pixels.
#pragma once

#include <cstdint>
#include <string>

class IconRaster {
public:
    // Writes the size × size icon; false when the file cannot be written.
    static bool write(const std::string& path, std::int32_t size);
};
