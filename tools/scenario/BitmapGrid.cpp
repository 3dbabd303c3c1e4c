/*
 * Copies a bitmap pel by pel from the raster library into a PelGrid, and passes such a grid to
 * PortableImage to be written.
 */
#include "scenario/BitmapGrid.h"

#include "platform/gpi/GpiApi.h"
#include "scenario/PelValue.h"

std::optional<PelGrid> BitmapGrid::read(HBITMAP bitmap)
{
    PelGrid grid;
    LONG planes = 0;
    LONG bitCount = 0;
    if (!gpiBitmapSize(bitmap, &grid.width, &grid.height, &planes, &bitCount))
        return std::nullopt;
    grid.kind = bitCount == 1 ? PelKind::Bits : PelKind::Rgb;
    // The width is widened before multiplying, so the product is formed in std::size_t.
    grid.pels.reserve(static_cast<std::size_t>(grid.width) * grid.height);
    for (LONG y = 0; y < grid.height; ++y) {
        for (LONG x = 0; x < grid.width; ++x) {
            ULONG raw = gpiBitmapPel(bitmap, x, y);
            // One unreadable pel discards the whole grid; callers never get a partly filled one.
            if (raw == GPI_NO_PEL)
                return std::nullopt;
            grid.pels.push_back(grid.kind == PelKind::Bits ? raw : PelValue::rgbOf(raw, bitCount));
        }
    }
    return grid;
}

VerbResult BitmapGrid::write(const std::string& path, const PelGrid& grid)
{
    if (!PortableImage::write(path, grid))
        return VerbResult::fail("cannot write " + path);
    return VerbResult::pass();
}
