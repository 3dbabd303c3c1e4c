// Turns Qt pointer events on a client window's widget into the input
// router's pointer actions, in the window's own model coordinates. Qt
// delivers a double click as press, release, double click, release; each
// goes to the router as it comes, so the window gets the platform's
// sequence (down, up, click, double click, up). While button 1 is held,
// the pointer counts as resting until it leaves Qt's drag distance, so a
// hand's tremble does not turn a click into a drag.
#pragma once

#include <QPoint>

#include "platform/input/InputRouter.h"
#include "platform/win/WinTypes.h"

class QContextMenuEvent;
class QMouseEvent;
class QWheelEvent;

class PointerRouter {
public:
    void setWindow(HWND hwnd) { hwnd_ = hwnd; }
    HWND window() const { return hwnd_; }

    // Each takes the height of the widget the event happened on.
    void move(const QMouseEvent& event, int height);
    void press(const QMouseEvent& event, int height);
    void release(const QMouseEvent& event, int height);
    void doubleClick(const QMouseEvent& event, int height);
    void contextMenu(const QContextMenuEvent& event, int height);
    // Ctrl with the wheel goes to the model in whole notches; false (the
    // event left to Qt) without Ctrl.
    bool wheel(const QWheelEvent& event, int height);
    // The pointer left the widget for AT (widget coordinates, outside it):
    // the model's pointer follows, so that the window it left hears of it.
    void leave(QPoint at, int height);

private:
    POINTL toModel(QPoint point, int height) const;
    // Where the pointer counts as being: the press point while it rests
    // within the drag distance of a held button.
    QPoint effective(QPoint point);
    void buttonDown(const QMouseEvent& event, int height, ClickKind kind);

    HWND hwnd_ = NULLHANDLE;
    bool pressed_ = false;
    bool dragging_ = false;
    QPoint pressedAt_;
    // Ctrl wheel turns not yet worth a whole notch.
    int wheelRest_ = 0;
};
