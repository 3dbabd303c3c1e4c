// Device contexts, presentation spaces, handles and the display's bitmap
// formats.
#include <vector>

#include "GpiTestCanvas.h"
#include "platform/gpi/Surface.h"

namespace {

// Exercises the lifetime and validation of graphics handles, then what a device reports about its
// bitmap formats. A test uses either a Canvas, whose destructor releases its three objects, or raw
// handles that it must release itself, since the inherited fixture compares live-object counts at
// the end. The format list is state shared between devices; the fixture resets it around each
// test, so a test may replace it.
class DeviceTest : public GpiTest {};

TEST_F(DeviceTest, OnlyMemoryDevicesOpen)
{
    HDC memory = DevOpenDC(0, OD_MEMORY, "*", 0, nullptr, NULLHANDLE);
    EXPECT_NE(memory, NULLHANDLE);
    EXPECT_EQ(DevOpenDC(0, OD_DIRECT, "*", 0, nullptr, NULLHANDLE), NULLHANDLE);
    EXPECT_EQ(DevOpenDC(0, 0, "*", 0, nullptr, NULLHANDLE), NULLHANDLE);
    EXPECT_EQ(DevCloseDC(memory), DEV_OK);
    EXPECT_EQ(DevCloseDC(memory), DEV_ERROR);
}

TEST_F(DeviceTest, HandlesOfEachKindHaveTheirOwnRange)
{
    Canvas canvas;
    EXPECT_GE(canvas.dc, 0x20000001u);
    EXPECT_GE(canvas.ps, 0x20000001u);
    EXPECT_GE(canvas.bitmap, 0x20000001u);
    EXPECT_NE(canvas.dc, canvas.ps);
    EXPECT_NE(canvas.ps, canvas.bitmap);
    // These handles are live but of the wrong kind, so it is the kind that makes each call fail,
    // and the canvas still owns all three afterwards.
    EXPECT_EQ(DevCloseDC(canvas.ps), DEV_ERROR);
    EXPECT_EQ(DevCloseDC(canvas.bitmap), DEV_ERROR);
    EXPECT_EQ(GpiDestroyPS(canvas.dc), FALSE);
    EXPECT_EQ(GpiDeleteBitmap(canvas.ps), FALSE);
    EXPECT_EQ(GpiSetColor(canvas.bitmap, CLR_RED), FALSE);
}

TEST_F(DeviceTest, DestroyedHandleIsDeadAtOnce)
{
    HPS ps = GpiCreatePS(0, NULLHANDLE, nullptr, PU_PELS);
    ASSERT_EQ(GpiSetColor(ps, CLR_RED), TRUE);
    ASSERT_EQ(GpiDestroyPS(ps), TRUE);
    EXPECT_EQ(GpiSetColor(ps, CLR_RED), FALSE);
    EXPECT_EQ(GpiQueryColor(ps), CLR_ERROR);
    EXPECT_EQ(setPel(ps, 0, 0), GPI_ERROR);
}

TEST_F(DeviceTest, LiveObjectsCountsEveryKind)
{
    LONG before = gpiLiveObjects();
    {
        Canvas canvas;
        EXPECT_EQ(gpiLiveObjects(), before + 3);
    }
    EXPECT_EQ(gpiLiveObjects(), before);
}

TEST_F(DeviceTest, CreatePSAssociatesOnlyWhenAsked)
{
    HDC dc = DevOpenDC(0, OD_MEMORY, "*", 0, nullptr, NULLHANDLE);
    // The unknown device handle matters only when association is asked for: the same value fails
    // here and is ignored with GPIA_NOASSOC below.
    EXPECT_EQ(GpiCreatePS(0, 0x20FFFFF0, nullptr, PU_PELS | GPIA_ASSOC), NULLHANDLE);
    HPS loose = GpiCreatePS(0, 0x20FFFFF0, nullptr, PU_PELS | GPIA_NOASSOC);
    ASSERT_NE(loose, NULLHANDLE);
    BITMAPINFOHEADER2 header = bitmapHeader(2, 2, 1);
    HBITMAP bitmap = GpiCreateBitmap(loose, &header, 0, nullptr, nullptr);
    // A space without a device context cannot select a bitmap. HBM_ERROR differs from the
    // NULLHANDLE expected after GpiAssociate, which means success with no bitmap selected before.
    EXPECT_EQ(GpiSetBitmap(loose, bitmap), HBM_ERROR);
    ASSERT_EQ(GpiAssociate(loose, dc), TRUE);
    EXPECT_EQ(GpiSetBitmap(loose, bitmap), NULLHANDLE);
    EXPECT_EQ(setPel(loose, 1, 1), GPI_OK);
    // The bitmap is deselected before it is deleted, and the space goes before its device context,
    // the same order as in the destructor of Canvas.
    GpiSetBitmap(loose, NULLHANDLE);
    GpiDeleteBitmap(bitmap);
    GpiDestroyPS(loose);
    EXPECT_EQ(GpiDestroyPS(loose), FALSE);
    DevCloseDC(dc);
}

TEST_F(DeviceTest, DisplayFormatsDefaultToMonochromeAndTrueColour)
{
    std::vector<DisplayFormats::Format> expected{{1, 1}, {1, 24}};
    EXPECT_EQ(DisplayFormats::get(), expected);
    Canvas canvas;
    LONG count = 0;
    ASSERT_EQ(DevQueryCaps(canvas.dc, CAPS_BITMAP_FORMATS, 1, &count), TRUE);
    EXPECT_EQ(count, 2);
    LONG formats[4] = {};
    ASSERT_EQ(GpiQueryDeviceBitmapFormats(canvas.ps, 4, formats), TRUE);
    EXPECT_EQ(std::vector<LONG>(formats, formats + 4), (std::vector<LONG>{1, 1, 1, 24}));
}

TEST_F(DeviceTest, EveryDeviceReportsTheFormatsTestsSet)
{
    std::vector<DisplayFormats::Format> many;
    // Entry 0 takes 32 in place of a zero bit count and the others take their index, so a lost or
    // reordered entry shows up.
    for (LONG i = 0; i < 20; ++i)
        many.push_back({1, i == 0 ? 32 : i});
    DisplayFormats::set(many);
    EXPECT_EQ(DisplayFormats::get(), many);

    Canvas canvas;
    HDC surfaceDc = gpiOpenSurfaceDC(std::make_shared<Surface>(4, 4));
    for (HDC dc : {canvas.dc, surfaceDc}) {
        LONG count = 0;
        ASSERT_EQ(DevQueryCaps(dc, CAPS_BITMAP_FORMATS, 1, &count), TRUE);
        EXPECT_EQ(count, 20);
    }
    DevCloseDC(surfaceDc);

    // Twenty formats of two values each fill 40 LONGs, so index 39 holds the bit count of the last
    // one, 19.
    std::vector<LONG> formats(40, -7);
    ASSERT_EQ(GpiQueryDeviceBitmapFormats(canvas.ps, 40, formats.data()), TRUE);
    EXPECT_EQ(formats[0], 1);
    EXPECT_EQ(formats[1], 32);
    EXPECT_EQ(formats[39], 19);
    // A count of 3 cuts the second pair after its planes value; the -7 filler shows that nothing
    // is written beyond it.
    std::vector<LONG> few(6, -7);
    ASSERT_EQ(GpiQueryDeviceBitmapFormats(canvas.ps, 3, few.data()), TRUE);
    EXPECT_EQ(few, (std::vector<LONG>{1, 32, 1, -7, -7, -7}));

    // The canvas was created while 20 formats were set and now reports 2, so the list is read at
    // query time and not kept per device.
    DisplayFormats::reset();
    LONG count = 0;
    DevQueryCaps(canvas.dc, CAPS_BITMAP_FORMATS, 1, &count);
    EXPECT_EQ(count, 2);
}

TEST_F(DeviceTest, QueryCapsFillsTheRangeAsked)
{
    Canvas canvas;
    // The -1 filler shows that the neighbours of the format count are really written as 0 and not
    // skipped.
    LONG caps[3] = {-1, -1, -1};
    ASSERT_EQ(DevQueryCaps(canvas.dc, CAPS_BITMAP_FORMATS - 1, 3, caps), TRUE);
    EXPECT_EQ(caps[0], 0);
    EXPECT_EQ(caps[1], 2);
    EXPECT_EQ(caps[2], 0);
    EXPECT_EQ(DevQueryCaps(canvas.dc, -1, 1, caps), FALSE);
    EXPECT_EQ(DevQueryCaps(canvas.dc, 0, 1, nullptr), FALSE);
    EXPECT_EQ(DevQueryCaps(canvas.ps, 0, 1, caps), FALSE);
    EXPECT_EQ(GpiQueryDeviceBitmapFormats(canvas.dc, 2, caps), FALSE);
    EXPECT_EQ(GpiQueryDeviceBitmapFormats(canvas.ps, 2, nullptr), FALSE);
}

} // namespace
