/*
 * Paints a focus frame over the style's own button drawing.
 */
#include "platform/view/ModelPushButton.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>

ModelPushButton::ModelPushButton(QWidget* parent) : QPushButton(parent)
{
    // Qt makes buttons in a QDialog auto-default, which would let the focus change the default
    // button.
    setAutoDefault(false);
}

// The style's button, then the style's focus frame inside it.
void ModelPushButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    if (!hasFocus())
        return;
    QStyleOptionButton button;
    initStyleOption(&button);
    QStyleOptionFocusRect focus;
    // Copies only the shared base part, such as state and palette; the rectangle is replaced next.
    focus.QStyleOption::operator=(button);
    focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &button, this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
}
