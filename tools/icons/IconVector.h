// The scalable icon: the tile as a rounded rectangle and the diagram's pels
// as one path, a rectangle for every vertical run of set pels of a column.
#pragma once

#include <string>

class IconVector {
public:
    // Writes the SVG file; false when it cannot be written.
    static bool write(const std::string& path);
    // The SVG text write() produces.
    static std::string encode();
};
