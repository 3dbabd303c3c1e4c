// The pels of a bitmap as a PelGrid, read through the raster library:
// bits for one bit per pel, colours (0xRRGGBB) for the colour formats.
#pragma once

#include <optional>
#include <string>

#include "platform/base/BaseTypes.h"
#include "scenario/PortableImage.h"
#include "scenario/VerbResult.h"

class BitmapGrid {
public:
    // None when the bitmap does not exist.
    static std::optional<PelGrid> read(HBITMAP bitmap);
    // Writes the grid as PBM or PPM to PATH; fails when it cannot.
    static VerbResult write(const std::string& path, const PelGrid& grid);
};
