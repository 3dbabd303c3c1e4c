// The viewport checks the scan relies on and the zoom arithmetic: the
// quotient of the two pixel integers is formed first, in extended precision.
#include "calc/mandelbrot/MandelbrotViewport.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();
constexpr long double kInfinity = std::numeric_limits<long double>::infinity();
// Two finite edges of this size still have a difference that overflows to infinity, so checking
// the edges alone would let such a range through.
constexpr long double kLargest = std::numeric_limits<long double>::max();

// Size and iteration limit keep their defaults, which the table's first case expects to be valid,
// so a result other than Valid comes from the range alone. The two builders below do the same for
// their own fields.
MandelbrotViewport withRange(long double xMin, long double xMax, long double yMin, long double yMax)
{
    MandelbrotViewport v;
    v.xMin = xMin;
    v.xMax = xMax;
    v.yMin = yMin;
    v.yMax = yMax;
    return v;
}

MandelbrotViewport withSize(std::int32_t width, std::int32_t height)
{
    MandelbrotViewport v;
    v.width = width;
    v.height = height;
    return v;
}

MandelbrotViewport withIterations(std::int32_t iterations)
{
    MandelbrotViewport v;
    v.iterations = iterations;
    return v;
}

struct CheckCase {
    const char* name;
    MandelbrotViewport viewport;
    ViewportCheck check;
};

// Limits are tested from both sides: 2 and 10000 pixels per side pass, 1 and 10001 fail, and 1
// iteration passes where 0 fails. Iterations have no upper bound short of the 32-bit type.
TEST(MandelbrotViewport, CheckFindsWhatTheScanCannotCompute)
{
    const CheckCase cases[] = {
        {"defaults", MandelbrotViewport{}, ViewportCheck::Valid},
        {"smallest picture 2 x 2", withSize(2, 2), ViewportCheck::Valid},
        {"largest picture 10000 x 10000", withSize(10000, 10000), ViewportCheck::Valid},
        {"one iteration", withIterations(1), ViewportCheck::Valid},
        {"the dialog's largest limit", withIterations(215752192), ViewportCheck::Valid},
        {"the largest 32-bit limit", withIterations(std::numeric_limits<std::int32_t>::max()),
         ViewportCheck::Valid},
        {"xMin equal to xMax", withRange(1.0L, 1.0L, -1.0L, 1.0L), ViewportCheck::BadRange},
        {"yMin above yMax", withRange(-1.0L, 1.0L, 1.0L, -1.0L), ViewportCheck::BadRange},
        {"NaN edge", withRange(kNaN, 1.0L, -1.0L, 1.0L), ViewportCheck::BadRange},
        {"infinite edge", withRange(-1.0L, 1.0L, -kInfinity, 1.0L), ViewportCheck::BadRange},
        {"width beyond the extended range", withRange(-kLargest, kLargest, -1.0L, 1.0L), ViewportCheck::BadRange},
        {"one column", withSize(1, 400), ViewportCheck::BadPictureSize},
        {"no rows", withSize(400, 0), ViewportCheck::BadPictureSize},
        {"negative width", withSize(-400, 400), ViewportCheck::BadPictureSize},
        {"10001 rows", withSize(400, 10001), ViewportCheck::BadPictureSize},
        {"no iterations", withIterations(0), ViewportCheck::BadIterations},
        {"negative iterations", withIterations(-5), ViewportCheck::BadIterations},
    };
    for (const CheckCase& c : cases) {
        EXPECT_EQ(checkViewport(c.viewport), c.check) << c.name;
    }
}

// The box holds one corner's x and y, then the opposite corner's, in pixels of the picture; the
// four edges are what zoomViewport must return for it.
struct ZoomCase {
    const char* name;
    MandelbrotViewport picture;
    PixelBox box;
    long double xMin;
    long double xMax;
    long double yMin;
    long double yMax;
};

MandelbrotViewport picture640By480()
{
    MandelbrotViewport v = withSize(640, 480);
    v.iterations = 1234;
    return v;
}

// An edge is min + pixel / size · span, with the size itself as divisor, not size − 1. The 640 x
// 480 case gives xMin = −2.5 + 10 / 640 · 4 = −2.4375 and yMax = −1.5 + 400 / 480 · 3 = 1.
TEST(MandelbrotViewport, ZoomIntoAMarkedBox)
{
    const ZoomCase cases[] = {
        {"box (100, 100)-(300, 200) of the default picture", MandelbrotViewport{}, {100, 100, 300, 200}, -1.5L,
         0.5L, -0.75L, 0.0L},
        // (64 / 480)·3 rounds one unit below 64·3 / 480: the quotient comes
        // first.
        {"box of a 640 x 480 picture", picture640By480(), {10, 64, 630, 400}, -0x9.cp-2L, 0xb.8p-3L,
         -0x8.cccccccccccccccp-3L, 0x8p-3L},
    };
    for (const ZoomCase& c : cases) {
        const MandelbrotViewport zoomed = zoomViewport(c.picture, c.box);
        // The edges are compared without a tolerance because the order of division and
        // multiplication may change only the last bit, which a near comparison would hide.
        EXPECT_EQ(zoomed.xMin, c.xMin) << c.name;
        EXPECT_EQ(zoomed.xMax, c.xMax) << c.name;
        EXPECT_EQ(zoomed.yMin, c.yMin) << c.name;
        EXPECT_EQ(zoomed.yMax, c.yMax) << c.name;
        // The limit goes with the zoom; the size is the new window's default.
        EXPECT_EQ(zoomed.iterations, c.picture.iterations) << c.name;
        EXPECT_EQ(zoomed.width, 400) << c.name;
        EXPECT_EQ(zoomed.height, 400) << c.name;
    }
}

} // namespace
