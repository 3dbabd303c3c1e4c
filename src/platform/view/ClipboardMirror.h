// Hands the model's clipboard bitmap to the desktop's clipboard, so that
// other programs can paste a copied picture.
#pragma once

#include <QImage>

#include "platform/base/BaseTypes.h"

class ClipboardMirror {
public:
    // The model's clipboard changed: its bitmap (0 for none) goes to Qt's
    // clipboard; without a bitmap Qt's clipboard is left alone.
    static void publish(HBITMAP bitmap);
    // The pels of a bitmap of the model as an image, top row first; a null
    // image when there is no such bitmap.
    static QImage imageOf(HBITMAP bitmap);
};
