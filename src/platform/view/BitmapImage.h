// A bitmap of the program's resources as a Qt image.
#pragma once

#include <QImage>

struct BitmapResource;

class BitmapImage {
public:
    // Indexed bitmaps (1, 4 and 8 bits a pel, the leftmost pel in the high
    // bits) through their colour table; 24-bit pels as blue, green, red
    // bytes. Rows are stored bottom up, each padded to 4 bytes. A format it
    // cannot read gives a null image.
    static QImage fromResource(const BitmapResource& bitmap);
};
