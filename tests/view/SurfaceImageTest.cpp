// Surfaces turned into images: rows flipped, only the exposed part copied,
// pels the surface lacks white.
#include <gtest/gtest.h>

#include "platform/gpi/Surface.h"
#include "platform/view/SurfaceImage.h"

namespace {

// A 4 x 3 surface whose pel (x, y) is 0x0000xy.
void number(Surface& surface)
{
    for (LONG y = 0; y < 3; ++y)
        for (LONG x = 0; x < 4; ++x)
            surface.setPel(x, y, static_cast<ULONG>(x * 16 + y));
}

QRgb at(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFFu;
}

TEST(SurfaceImageTest, TopRowOfTheImageIsTheSurfacesTopRow)
{
    Surface surface(4, 3);
    number(surface);
    QImage image = SurfaceImage::copy(&surface, QRect(0, 0, 4, 3), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(at(image, x, y), static_cast<QRgb>(x * 16 + (2 - y))) << x << "," << y;
}

// Exposed rectangles and window heights, with the pel expected at the
// image's top-left corner and at its bottom-right corner.
TEST(SurfaceImageTest, CopiesTheExposedPartOnly)
{
    struct Case {
        QRect exposed;
        LONG height;
        QRgb topLeft;
        QRgb bottomRight;
    };
    const QRgb white = 0xFFFFFF;
    const Case cases[] = {
        {QRect(1, 1, 2, 2), 3, 0x11, 0x20},
        {QRect(3, 0, 1, 1), 3, 0x32, 0x32},
        {QRect(2, 0, 4, 1), 3, 0x22, white},  // right of the surface
        {QRect(0, 0, 2, 2), 4, white, 0x12},  // a window taller than its surface
    };
    Surface surface(4, 3);
    number(surface);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.exposed.x() << "," << c.exposed.y() << " h" << c.height);
        QImage image = SurfaceImage::copy(&surface, c.exposed, c.height);
        ASSERT_EQ(image.size(), c.exposed.size());
        EXPECT_EQ(at(image, 0, 0), c.topLeft);
        EXPECT_EQ(at(image, image.width() - 1, image.height() - 1), c.bottomRight);
    }
}

TEST(SurfaceImageTest, NoSurfaceIsWhite)
{
    QImage image = SurfaceImage::copy(nullptr, QRect(0, 0, 3, 2), 2);
    EXPECT_EQ(at(image, 0, 0), 0xFFFFFFu);
    EXPECT_EQ(at(image, 2, 1), 0xFFFFFFu);
}

}  // namespace
