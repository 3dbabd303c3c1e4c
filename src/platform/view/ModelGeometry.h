// Conversions between the model's coordinates (origin at the lower left,
// y growing upwards) and Qt's (origin at the top left, y growing
// downwards). A window's rectangle is flipped with its parent's height, a
// rectangle of pels with the height of the window that holds them.
#pragma once

#include <QRect>

#include "platform/base/BaseTypes.h"

// A window rectangle as the model keeps it: lower-left corner and size.
struct ModelRect {
    LONG x = 0;
    LONG y = 0;
    LONG cx = 0;
    LONG cy = 0;

    bool operator==(const ModelRect&) const = default;
};

class ModelGeometry {
public:
    // Qt rectangle of a model rectangle inside a parent of the given height.
    static QRect toQt(const ModelRect& rect, LONG parentHeight);
    // Model rectangle of a Qt rectangle inside a parent of the given height.
    static ModelRect toModel(const QRect& rect, LONG parentHeight);
    // Qt rectangle covering the pels of RECT (exclusive right and top).
    static QRect pelsToQt(const RECTL& rect, LONG height);
    // Model row of the pels shown on Qt row qtY.
    static LONG pelRow(int qtY, LONG height) { return height - 1 - qtY; }
};
