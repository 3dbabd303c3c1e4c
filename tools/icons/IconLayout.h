// Where the parts of the icon lie on a square canvas of a given size, the
// same proportions for the raster and the scalable icon: a white tile with
// rounded corners and a grey border, the diagram inset in it.
#pragma once

#include <cstdint>

struct IconLayout {
    std::int32_t canvas = 0;
    double tileInset = 0;
    double tileRadius = 0;
    double borderWidth = 0;
    std::int32_t diagramInset = 0;
    std::int32_t diagramSize = 0;

    static IconLayout forCanvas(std::int32_t canvas)
    {
        IconLayout layout;
        layout.canvas = canvas;
        layout.tileInset = canvas / 32.0;
        layout.tileRadius = canvas * 3.0 / 32.0;
        layout.borderWidth = canvas / 48.0;
        layout.diagramInset = canvas * 3 / 32;
        layout.diagramSize = canvas - 2 * layout.diagramInset;
        return layout;
    }
};

// The colours of the tile, its border and the diagram's pels (0xRRGGBB).
inline constexpr std::uint32_t kIconTileColour = 0xffffff;
inline constexpr std::uint32_t kIconBorderColour = 0x505050;
inline constexpr std::uint32_t kIconPelColour = 0x000000;
