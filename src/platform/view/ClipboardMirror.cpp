/*
 * Copies a model bitmap pel by pel into a Qt image and passes it to Qt's clipboard, which stays
 * untouched when no image results.
 */
#include "platform/view/ClipboardMirror.h"

#include <QClipboard>
#include <QGuiApplication>

#include "platform/gpi/GpiObjects.h"

void ClipboardMirror::publish(HBITMAP bitmap)
{
    QImage image = imageOf(bitmap);
    if (!image.isNull())
        QGuiApplication::clipboard()->setImage(image);
}

// Reads the pels under the bitmap's own lock, flipping the rows.
QImage ClipboardMirror::imageOf(HBITMAP bitmap)
{
    // Sharing ownership keeps the bitmap object alive until the copy is done.
    std::shared_ptr<Bitmap> object = bitmap ? GpiObjects::bitmaps().find(bitmap) : nullptr;
    if (!object)
        return QImage();
    PelAccess pels = object->lock();
    if (!pels || pels->width() <= 0 || pels->height() <= 0)
        return QImage();
    QImage image(pels->width(), pels->height(), QImage::Format_RGB32);
    for (LONG y = 0; y < pels->height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(pels->height() - 1 - y));
        for (LONG x = 0; x < pels->width(); ++x)
            line[x] = 0xFF000000u | pels->toRgb(pels->at(x, y));
    }
    return image;
}
