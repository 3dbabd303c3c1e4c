#include "platform/view/SurfaceImage.h"

#include <QPainter>

#include "platform/gpi/Surface.h"
#include "platform/view/ModelGeometry.h"

namespace {

constexpr QRgb OPAQUE = 0xFF000000u;
constexpr QRgb WHITE = 0xFFFFFFFFu;

}  // namespace

// Copies row by row under the surface's lock, flipping each row's place.
QImage SurfaceImage::copy(Surface* surface, const QRect& exposed, LONG height)
{
    QImage image(exposed.size(), QImage::Format_RGB32);
    image.fill(WHITE);
    if (!surface || exposed.isEmpty())
        return image;
    PelAccess pels = surface->lock();
    if (!pels)
        return image;
    const std::vector<ULONG>& data = pels->pels();
    LONG width = pels->width();
    LONG rows = pels->height();
    int left = std::max(exposed.left(), 0);
    int right = std::min<int>(exposed.right(), width - 1);
    for (int qtY = exposed.top(); qtY <= exposed.bottom(); ++qtY) {
        LONG modelY = ModelGeometry::pelRow(qtY, height);
        if (modelY < 0 || modelY >= rows)
            continue;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(qtY - exposed.top()));
        const ULONG* source = data.data() + static_cast<std::size_t>(modelY) * static_cast<std::size_t>(width);
        for (int x = left; x <= right; ++x)
            line[x - exposed.left()] = OPAQUE | source[x];
    }
    return image;
}

void SurfaceImage::paint(QPainter& painter, Surface* surface, const QRect& exposed, LONG height)
{
    painter.drawImage(exposed.topLeft(), copy(surface, exposed, height));
}
