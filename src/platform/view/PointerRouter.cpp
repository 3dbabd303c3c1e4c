/*
 * Passes Qt mouse, wheel and context-menu events to InputRouter as actions on the window held in
 * hwnd_, each point first turned from the widget's top-down rows into the model's. A left press
 * sets pressed_ and pressedAt_, which effective() reads on later moves and on the release to
 * decide whether the pointer has really moved. The release clears that state.
 */
#include "platform/view/PointerRouter.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include "platform/input/InputRouter.h"
#include "platform/view/ModelGeometry.h"

POINTL PointerRouter::toModel(QPoint point, int height) const
{
    return POINTL{point.x(), ModelGeometry::pelRow(point.y(), height)};
}

// Changes state as well as answering: the first point far enough away sets dragging_, and from
// then on real points are returned, even back near the press. With a drag distance of 10, an
// offset of (6, 3) still rests, while (6, 4) starts the drag.
QPoint PointerRouter::effective(QPoint point)
{
    if (!pressed_ || dragging_)
        return point;
    if ((point - pressedAt_).manhattanLength() < QApplication::startDragDistance())
        return pressedAt_;
    dragging_ = true;
    return point;
}

// A move within the drag distance of a held button is no move at all.
void PointerRouter::move(const QMouseEvent& event, int height)
{
    QPoint at = event.position().toPoint();
    if (effective(at) != at)
        return;
    POINTL model = toModel(at, height);
    InputRouter::movePointer(hwnd_, model.x, model.y);
}

void PointerRouter::buttonDown(const QMouseEvent& event, int height, ClickKind kind)
{
    if (event.button() != Qt::LeftButton)
        return;
    pressed_ = true;
    dragging_ = false;
    pressedAt_ = event.position().toPoint();
    POINTL at = toModel(pressedAt_, height);
    InputRouter::buttonDown(hwnd_, at.x, at.y, kind);
}

void PointerRouter::press(const QMouseEvent& event, int height)
{
    buttonDown(event, height, ClickKind::Single);
}

// Qt's double-click event stands for the second press of the pair.
void PointerRouter::doubleClick(const QMouseEvent& event, int height)
{
    buttonDown(event, height, ClickKind::Double);
}

void PointerRouter::release(const QMouseEvent& event, int height)
{
    if (event.button() != Qt::LeftButton || !pressed_)
        return;
    // Must run before pressed_ is cleared, or effective() would return the raw point and a
    // trembling click would end off its press point.
    POINTL at = toModel(effective(event.position().toPoint()), height);
    pressed_ = false;
    dragging_ = false;
    InputRouter::buttonUp(hwnd_, at.x, at.y);
}

void PointerRouter::contextMenu(const QContextMenuEvent& event, int height)
{
    POINTL at = toModel(event.pos(), height);
    InputRouter::contextMenu(hwnd_, at.x, at.y);
}

bool PointerRouter::wheel(const QWheelEvent& event, int height)
{
    constexpr int NOTCH = 120;
    if (!(event.modifiers() & Qt::ControlModifier))
        return false;
    wheelRest_ += event.angleDelta().y();
    const int notches = wheelRest_ / NOTCH;
    // Keeps the remainder with its sign: turns of 50, 50 and 50 send one notch and leave 30.
    wheelRest_ -= notches * NOTCH;
    if (notches != 0) {
        POINTL at = toModel(event.position().toPoint(), height);
        InputRouter::wheel(hwnd_, at.x, at.y, static_cast<SHORT>(notches), KC_CTRL);
    }
    return true;
}

// While button 1 is held the widget keeps the pointer; a leave then is no
// move of the model's pointer.
void PointerRouter::leave(QPoint at, int height)
{
    if (pressed_)
        return;
    POINTL model = toModel(at, height);
    InputRouter::movePointer(hwnd_, model.x, model.y);
}
