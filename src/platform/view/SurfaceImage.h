// Turns part of a window's surface into a Qt image: the model's pels are
// 0xRRGGBB with row 0 at the bottom, the widget's rows run top down.
#pragma once

#include <QImage>
#include <QRect>

#include "platform/base/BaseTypes.h"

class QPainter;
class Surface;

class SurfaceImage {
public:
    // The pels under EXPOSED (widget coordinates) of a window HEIGHT pels
    // high; pels the surface does not have are white.
    static QImage copy(Surface* surface, const QRect& exposed, LONG height);
    // Paints the pels under EXPOSED at their place.
    static void paint(QPainter& painter, Surface* surface, const QRect& exposed, LONG height);
};
