// Keeps the user's presses off the widgets of windows that a system-modal
// window holds off input: such a press sounds the model's warning alarm
// and goes no further, so Qt neither opens a menu of the menu bar, nor
// moves a subwindow, nor presses a button that the model would refuse. The
// widgets that mirror model windows are marked with their window; a widget
// stands for the window of its nearest marked ancestor.
#pragma once

#include <QObject>

#include "platform/win/WinTypes.h"

class QWidget;

class InputGate : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Marks WIDGET as the mirror of model window HWND.
    static void mark(QWidget* widget, HWND hwnd);
    // The model window WIDGET stands for, 0 when none.
    static HWND windowOf(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
