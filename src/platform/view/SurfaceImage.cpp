/*
 * Copies the exposed part of a surface into an image of the same size and draws it at that place.
 * The image starts out white and is overwritten only where surface and exposed area overlap, so a
 * missing surface, a failed lock or an area beyond the edge leaves white.
 */
#include "platform/view/SurfaceImage.h"

#include <QPainter>

#include "platform/gpi/Surface.h"
#include "platform/view/ModelGeometry.h"

namespace {

constexpr QRgb OPAQUE = 0xFF000000u;
constexpr QRgb WHITE = 0xFFFFFFFFu;

}  // namespace

// Copies row spans under the surface's lock, flipping each row's place.
QImage SurfaceImage::copy(Surface* surface, const QRect& exposed, LONG height)
{
    QImage image(exposed.size(), QImage::Format_RGB32);
    image.fill(WHITE);
    if (!surface || exposed.isEmpty())
        return image;
    PelAccess pels = surface->lock();
    if (!pels)
        return image;
    LONG width = pels->width();
    LONG rows = pels->height();
    int left = std::max(exposed.left(), 0);
    // QRect's right edge is inclusive: exposed columns 90 to 109 of a surface 100 wide give 90 to
    // 99, a span of 10 pels.
    int right = std::min<int>(exposed.right(), width - 1);
    if (left > right)
        return image;
    for (int qtY = exposed.top(); qtY <= exposed.bottom(); ++qtY) {
        LONG modelY = ModelGeometry::pelRow(qtY, height);
        if (modelY < 0 || modelY >= rows)
            continue;
        // With an exposed area starting at column -5, reading starts at 0 and writing 5 pels into
        // the row.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(qtY - exposed.top())) + (left - exposed.left());
        pels->readSpan(left, modelY, right - left + 1, line);
        // The pels are 0xRRGGBB, while Format_RGB32 wants the top byte set: 0x112233 becomes
        // 0xFF112233.
        for (int x = 0; x <= right - left; ++x)
            line[x] |= OPAQUE;
    }
    return image;
}

void SurfaceImage::paint(QPainter& painter, Surface* surface, const QRect& exposed, LONG height)
{
    painter.drawImage(exposed.topLeft(), copy(surface, exposed, height));
}
