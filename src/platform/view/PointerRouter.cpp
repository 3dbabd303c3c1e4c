#include "platform/view/PointerRouter.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>

#include "platform/input/InputRouter.h"
#include "platform/view/ModelGeometry.h"

POINTL PointerRouter::toModel(QPoint point, int height) const
{
    return POINTL{point.x(), ModelGeometry::pelRow(point.y(), height)};
}

void PointerRouter::move(const QMouseEvent& event, int height)
{
    POINTL at = toModel(event.position().toPoint(), height);
    InputRouter::movePointer(hwnd_, at.x, at.y);
}

void PointerRouter::press(const QMouseEvent& event)
{
    if (event.button() != Qt::LeftButton)
        return;
    pressed_ = true;
    pressedAt_ = event.position().toPoint();
}

// Ends the gesture: the second half of a double click, a drag when the
// pointer went far enough, a click otherwise.
void PointerRouter::release(const QMouseEvent& event, int height)
{
    if (event.button() != Qt::LeftButton || !pressed_)
        return;
    pressed_ = false;
    QPoint releasedAt = event.position().toPoint();
    if (doubleClicked_) {
        // The first click of the pair went out with the first release.
        doubleClicked_ = false;
        POINTL at = toModel(releasedAt, height);
        InputRouter::click(hwnd_, at.x, at.y, ClickKind::Double);
        return;
    }
    POINTL from = toModel(pressedAt_, height);
    if ((releasedAt - pressedAt_).manhattanLength() >= QApplication::startDragDistance()) {
        POINTL to = toModel(releasedAt, height);
        InputRouter::drag(hwnd_, from.x, from.y, to.x, to.y);
        return;
    }
    InputRouter::click(hwnd_, from.x, from.y, ClickKind::Single);
}

void PointerRouter::doubleClick(const QMouseEvent& event, int height)
{
    if (event.button() != Qt::LeftButton)
        return;
    pressed_ = true;
    doubleClicked_ = true;
    pressedAt_ = event.position().toPoint();
}

void PointerRouter::contextMenu(const QContextMenuEvent& event, int height)
{
    POINTL at = toModel(event.pos(), height);
    InputRouter::contextMenu(hwnd_, at.x, at.y);
}
