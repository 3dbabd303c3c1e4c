/*
 * Flips y by subtracting a rectangle's top edge from the height of what holds it.
 */
#include "platform/view/ModelGeometry.h"

QRect ModelGeometry::toQt(const ModelRect& rect, LONG parentHeight)
{
    // With parentHeight 100, y 10 and cy 30 the Qt top is 60.
    return QRect(rect.x, parentHeight - (rect.y + rect.cy), rect.cx, rect.cy);
}

ModelRect ModelGeometry::toModel(const QRect& rect, LONG parentHeight)
{
    return ModelRect{rect.x(), parentHeight - (rect.y() + rect.height()), rect.width(), rect.height()};
}

QRect ModelGeometry::pelsToQt(const RECTL& rect, LONG height)
{
    return QRect(rect.xLeft, height - rect.yTop, rect.xRight - rect.xLeft, rect.yTop - rect.yBottom);
}
