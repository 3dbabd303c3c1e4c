// Turns Qt pointer events on a client window's widget into the input
// router's pointer actions, in the window's own model coordinates.
#pragma once

#include <QPoint>

#include "platform/win/WinTypes.h"

class QContextMenuEvent;
class QMouseEvent;

class PointerRouter {
public:
    void setWindow(HWND hwnd) { hwnd_ = hwnd; }
    HWND window() const { return hwnd_; }

    // Each takes the height of the widget the event happened on.
    void move(const QMouseEvent& event, int height);
    void press(const QMouseEvent& event);
    // A release ends a click, or a drag when the pointer went far enough.
    void release(const QMouseEvent& event, int height);
    void doubleClick(const QMouseEvent& event, int height);
    void contextMenu(const QContextMenuEvent& event, int height);

private:
    POINTL toModel(QPoint point, int height) const;

    HWND hwnd_ = NULLHANDLE;
    bool pressed_ = false;
    bool doubleClicked_ = false;
    QPoint pressedAt_;
};
