// Tells the move and resize events a top-level window gets because the
// view placed it from those the user (or the window manager) causes: the
// window system reports the view's own placement a little later.
#pragma once

#include <QElapsedTimer>

class PlacementEcho {
public:
    PlacementEcho();

    // The view has just placed the window.
    void placed();
    // True while a move or resize may still be the echo of that placement.
    bool pending() const;

    static constexpr qint64 ECHO_MS = 300;

private:
    QElapsedTimer sincePlaced_;
};
