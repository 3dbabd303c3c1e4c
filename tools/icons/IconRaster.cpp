#include "IconRaster.h"

#include "IconDiagram.h"
#include "IconLayout.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QString>

namespace {

// Canvas pels per icon pixel in each direction.
constexpr std::int32_t kSupersampling = 8;
// Canvas pels per diagram pel in each direction: half an icon pixel, so that
// thin branches stay visible at the small sizes.
constexpr std::int32_t kPelScale = 4;

QColor colourOf(std::uint32_t rgb)
{
    return QColor::fromRgb(static_cast<QRgb>(rgb));
}

// The tile with its border, antialiased by the painter.
void paintTile(QImage& canvas, const IconLayout& layout)
{
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colourOf(kIconBorderColour), layout.borderWidth));
    painter.setBrush(colourOf(kIconTileColour));
    const double inset = layout.tileInset + layout.borderWidth / 2;
    const double side = layout.canvas - 2 * inset;
    painter.drawRoundedRect(QRectF(inset, inset, side, side), layout.tileRadius, layout.tileRadius);
}

// The diagram's set pels as squares, its bottom row at the bottom.
void paintDiagram(QImage& canvas, const IconLayout& layout, const IconDiagram& diagram)
{
    QPainter painter(&canvas);
    const QColor pel = colourOf(kIconPelColour);
    const std::int32_t bottom = layout.diagramInset + diagram.size() * kPelScale;
    for (std::int32_t y = 0; y < diagram.size(); ++y) {
        for (std::int32_t x = 0; x < diagram.size(); ++x) {
            if (diagram.isSet(x, y)) {
                painter.fillRect(layout.diagramInset + x * kPelScale, bottom - (y + 1) * kPelScale, kPelScale,
                                 kPelScale, pel);
            }
        }
    }
}

} // namespace

bool IconRaster::write(const std::string& path, std::int32_t size)
{
    const IconLayout layout = IconLayout::forCanvas(size * kSupersampling);
    QImage canvas(layout.canvas, layout.canvas, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    paintTile(canvas, layout);
    paintDiagram(canvas, layout, IconDiagram::compute(layout.diagramSize / kPelScale));
    const QImage icon = canvas.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_ARGB32);
    return icon.save(QString::fromStdString(path), "PNG");
}
