/*
 * Draws the title bar of a marked subwindow as maximised without changing the subwindow's real
 * state. The mark is a dynamic property on the widget, so one shared style serves them all and
 * looks it up at each drawing.
 */
#include "platform/view/MaximizedTitleStyle.h"

#include <QApplication>
#include <QPointer>
#include <QStyleOptionTitleBar>

namespace {

constexpr const char* MAXIMIZED_PROPERTY = "modelMaximized";

}  // namespace

// Created from the style's name to get a base of its own; given the pointer, QProxyStyle would
// take ownership of the application's style.
MaximizedTitleStyle::MaximizedTitleStyle() : QProxyStyle(QApplication::style()->name()) {}

MaximizedTitleStyle* MaximizedTitleStyle::instance()
{
    // The QPointer turns null when the application deletes the style, so no dangling pointer is
    // returned.
    static QPointer<MaximizedTitleStyle> style;
    if (!style) {
        style = new MaximizedTitleStyle;
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

void MaximizedTitleStyle::mark(QWidget* subWindow, bool maximized)
{
    // A widget never marked reads as false, so marking it false changes nothing.
    if (marked(subWindow) == maximized)
        return;
    subWindow->setProperty(MAXIMIZED_PROPERTY, maximized);
    subWindow->update();
}

bool MaximizedTitleStyle::marked(const QWidget* subWindow)
{
    return subWindow->property(MAXIMIZED_PROPERTY).toBool();
}

// A marked title bar is drawn as a maximised one; a press on the button
// shows on the restore button the style draws there.
void MaximizedTitleStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                             QPainter* painter, const QWidget* widget) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionTitleBar*>(option);
    if (control != CC_TitleBar || !bar || !widget || !marked(widget)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // The option is const and belongs to the caller, so the changes go into a copy.
    QStyleOptionTitleBar shown(*bar);
    shown.titleBarState |= Qt::WindowMaximized;
    if (shown.activeSubControls & SC_TitleBarMaxButton)
        shown.activeSubControls = (shown.activeSubControls & ~SC_TitleBarMaxButton) | SC_TitleBarNormalButton;
    QProxyStyle::drawComplexControl(control, &shown, painter, widget);
}
