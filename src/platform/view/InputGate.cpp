/*
 * Stops mouse buttons before a widget sees them: mark stores a window handle in a dynamic
 * property, windowOf reads it back while climbing the parents, and eventFilter lets InputRouter
 * decide whether the event ends here.
 */
#include "platform/view/InputGate.h"

#include <QEvent>
#include <QVariant>
#include <QWidget>

#include "platform/input/InputRouter.h"

namespace {

constexpr const char* WINDOW_PROPERTY = "modelWindow";

}  // namespace

void InputGate::mark(QWidget* widget, HWND hwnd)
{
    widget->setProperty(WINDOW_PROPERTY, QVariant::fromValue<qulonglong>(hwnd));
}

HWND InputGate::windowOf(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        QVariant window = w->property(WINDOW_PROPERTY);
        // A property never set reads as an invalid QVariant, so only a marked widget ends the
        // climb, even one marked with 0.
        if (window.isValid())
            return static_cast<HWND>(window.toULongLong());
    }
    return NULLHANDLE;
}

// Presses and double clicks on a held window ring the alarm; their releases
// are dropped with them.
bool InputGate::eventFilter(QObject* watched, QEvent* event)
{
    QEvent::Type type = event->type();
    bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    if (!press && type != QEvent::MouseButtonRelease)
        return false;
    // The static_cast below relies on this test, since a filter can also watch objects that are
    // not widgets.
    if (!watched->isWidgetType())
        return false;
    HWND hwnd = windowOf(static_cast<QWidget*>(watched));
    if (!hwnd)
        return false;
    return press ? InputRouter::refuseHeldPress(hwnd) : InputRouter::heldBySysModal(hwnd);
}
