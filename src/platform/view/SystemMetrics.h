// The frame metrics of the real widgets, measured once at start-up and
// given to the model as system values, so that a window the model makes
// 200 x 200 pels is 200 x 200 pixels on the screen and the model's idea of
// which window lies under a point matches what is under the pointer.
#pragma once

#include <QRect>

#include "platform/base/BaseTypes.h"

class SystemMetrics {
public:
    // Measures a polished MDI subwindow (borders, title bar and minimised
    // size), a menu bar, the style's scroll bar extent, the dialog font and
    // the screen's available area.
    static SystemMetrics measure();

    // Makes the model's desktop the screen's available area and writes the
    // metrics as system values. Call before the application starts.
    void prepareDesktop() const;
    // Writes the metrics as system values of the desktop as it is.
    void writeSystemValues() const;

    LONG sizeBorderX = 0;
    LONG sizeBorderY = 0;
    LONG titleBar = 0;
    // A minimised subwindow's size, where the model lines minimised frames up.
    LONG iconCx = 0;
    LONG iconCy = 0;
    LONG menuBar = 0;
    LONG scrollBar = 0;
    // The dialog font's character cell: the average advance of the letters
    // and the line height.
    LONG charWidth = 0;
    LONG charHeight = 0;
    QRect screen;
};
