/*
 * Builds the icon as SVG text and saves it. encode() lays out the canvas, has the diagram computed
 * at one pel per unit and joins the tile and a single path. The tile comes first because SVG
 * paints later elements over earlier ones. write() saves that same text.
 */
#include "IconVector.h"

#include "IconDiagram.h"
#include "IconLayout.h"

#include <cstdio>
#include <fstream>

namespace {

// The SVG's own units: a diagram pel is one unit.
constexpr std::int32_t kCanvas = 256;

std::string hexColour(std::uint32_t rgb)
{
    // Room for exactly '#', six digits and the terminating null; the mask below keeps higher bits
    // from adding digits.
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(rgb & 0xffffff));
    return text;
}

std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", value);
    return text;
}

std::string tileElement(const IconLayout& layout)
{
    // SVG centres a stroke on the outline, so the rectangle moves in by half the border: on 256
    // units 8 + 2.667 gives 10.67, and the border's outer edge stays at 8.
    const double inset = layout.tileInset + layout.borderWidth / 2;
    const double side = layout.canvas - 2 * inset;
    return "<rect x=\"" + number(inset) + "\" y=\"" + number(inset) + "\" width=\"" + number(side) + "\" height=\"" +
        number(side) + "\" rx=\"" + number(layout.tileRadius) + "\" fill=\"" + hexColour(kIconTileColour) +
        "\" stroke=\"" + hexColour(kIconBorderColour) + "\" stroke-width=\"" + number(layout.borderWidth) + "\"/>\n";
}

// One closed rectangle per run of set pels, top to bottom in SVG's
// downward rows.
std::string diagramPath(const IconLayout& layout, const IconDiagram& diagram)
{
    std::string path;
    const std::int32_t size = diagram.size();
    for (std::int32_t x = 0; x < size; ++x) {
        std::int32_t y = size - 1;
        while (y >= 0) {
            if (!diagram.isSet(x, y)) {
                --y;
                continue;
            }
            const std::int32_t top = y;
            while (y >= 0 && diagram.isSet(x, y)) {
                --y;
            }
            // y has stopped one row below the run: rows 207 to 205 give 207 - 204 = 3, which in
            // column 0 of the 208-row diagram becomes M24 24h1v3h-1z.
            const std::int32_t height = top - y;
            path += "M" + std::to_string(layout.diagramInset + x) + " " +
                std::to_string(layout.diagramInset + size - 1 - top) + "h1v" + std::to_string(height) + "h-1z";
        }
    }
    return "<path fill=\"" + hexColour(kIconPelColour) + "\" d=\"" + path + "\"/>\n";
}

} // namespace

std::string IconVector::encode()
{
    const IconLayout layout = IconLayout::forCanvas(kCanvas);
    const std::string side = std::to_string(kCanvas);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
        side + "\" height=\"" + side + "\" viewBox=\"0 0 " + side + " " + side + "\">\n" + tileElement(layout) +
        diagramPath(layout, IconDiagram::compute(layout.diagramSize)) + "</svg>\n";
}

bool IconVector::write(const std::string& path)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << encode();
    // Closing flushes the buffer, so a failure of the last write shows in the state tested next.
    out.close();
    return static_cast<bool>(out);
}
