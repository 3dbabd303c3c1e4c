// Bitmap formats, selection rules, headers, initial bits and drawing
// without a target.
#include <functional>

#include "GpiTestCanvas.h"

namespace {

// planes and bitCount are what the header asks for; supported tells whether a bitmap must result.
struct FormatCase {
    LONG planes;
    LONG bitCount;
    bool supported;
};

class BitmapFormatTest : public GpiTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(BitmapFormatTest, CreatesSupportedFormatsOnly)
{
    const FormatCase& c = GetParam();
    // Width and height differ, so swapped dimensions would be noticed by the size check below.
    BITMAPINFOHEADER2 header = bitmapHeader(7, 3, c.bitCount, c.planes);
    HBITMAP bitmap = GpiCreateBitmap(NULLHANDLE, &header, 0, nullptr, nullptr);
    if (!c.supported) {
        EXPECT_EQ(bitmap, static_cast<HBITMAP>(GPI_ERROR));
        return;
    }
    ASSERT_NE(bitmap, NULLHANDLE);
    LONG cx = 0, cy = 0, planes = 0, bitCount = 0;
    ASSERT_TRUE(gpiBitmapSize(bitmap, &cx, &cy, &planes, &bitCount));
    EXPECT_EQ(cx, 7);
    EXPECT_EQ(cy, 3);
    EXPECT_EQ(planes, 1);
    EXPECT_EQ(bitCount, c.bitCount);
    for (LONG y = 0; y < 3; ++y)
        for (LONG x = 0; x < 7; ++x)
            EXPECT_EQ(gpiBitmapPel(bitmap, x, y), 0u) << "new bitmaps start with raw 0";
    EXPECT_EQ(GpiDeleteBitmap(bitmap), TRUE);
}

// A single plane with 1, 4, 8, 24 or 32 bits is accepted. The refused cases spoil either the bit
// count or the plane count, such as 3 planes with 8 bits, which would be fine with one plane.
INSTANTIATE_TEST_SUITE_P(Formats, BitmapFormatTest,
                         ::testing::Values(FormatCase{1, 1, true}, FormatCase{1, 4, true}, FormatCase{1, 8, true},
                                           FormatCase{1, 24, true}, FormatCase{1, 32, true},
                                           FormatCase{1, 2, false}, FormatCase{1, 16, false},
                                           FormatCase{1, 0, false}, FormatCase{3, 8, false},
                                           FormatCase{0, 1, false}, FormatCase{4, 1, false}));

TEST_F(GpiTest, CreateBitmapRejectsBadHeaders)
{
    BITMAPINFOHEADER2 header = bitmapHeader(0, 5, 1);
    EXPECT_EQ(GpiCreateBitmap(NULLHANDLE, &header, 0, nullptr, nullptr), NULLHANDLE);
    header = bitmapHeader(5, 0, 1);
    EXPECT_EQ(GpiCreateBitmap(NULLHANDLE, &header, 0, nullptr, nullptr), NULLHANDLE);
    // 100000 x 100000 pels at 3 bytes each need 30 000 000 000 bytes, more than a 32-bit size can
    // hold, so the request must fail rather than wrap to a small allocation.
    header = bitmapHeader(100000, 100000, 24);
    EXPECT_EQ(GpiCreateBitmap(NULLHANDLE, &header, 0, nullptr, nullptr), NULLHANDLE);
    header = bitmapHeader(5, 5, 1);
    // A header of 8 bytes ends before the height, the plane count and the bit count.
    header.cbFix = 8;
    EXPECT_EQ(GpiCreateBitmap(NULLHANDLE, &header, 0, nullptr, nullptr), NULLHANDLE);
    EXPECT_EQ(GpiCreateBitmap(NULLHANDLE, nullptr, 0, nullptr, nullptr), NULLHANDLE);
    header = bitmapHeader(5, 5, 1);
    // The header is valid again, so only the handle is wrong. A null handle is accepted by the
    // other tests, an unknown one is not.
    EXPECT_EQ(GpiCreateBitmap(0x21FFFFFF, &header, 0, nullptr, nullptr), NULLHANDLE) << "unknown presentation space";
}

TEST_F(GpiTest, ShortHeaderIsEnough)
{
    BITMAPINFOHEADER2 header = bitmapHeader(4, 4, 24);
    // 16 bytes reach just to the end of cBitCount, which is all that is needed to describe the
    // bitmap.
    header.cbFix = 16;
    HBITMAP bitmap = GpiCreateBitmap(NULLHANDLE, &header, 0, nullptr, nullptr);
    ASSERT_NE(bitmap, NULLHANDLE);
    GpiDeleteBitmap(bitmap);
}

TEST_F(GpiTest, CreateWithInitialBits)
{
    // 3 x 2 1-bit bitmap: bottom row 101, top row 010.
    BITMAPINFOHEADER2 header = bitmapHeader(3, 2, 1);
    BitmapInfo info(1);
    // Each row of 3 bits is padded to 4 bytes, so the top row begins at byte 4. 0xA0 starts with
    // the bits 101 and 0x40 with 010.
    const BYTE bits[8] = {0xA0, 0, 0, 0, 0x40, 0, 0, 0};
    HBITMAP bitmap = GpiCreateBitmap(NULLHANDLE, &header, CBM_INIT, bits, &info.info);
    ASSERT_NE(bitmap, NULLHANDLE);
    EXPECT_EQ(gpiBitmapPel(bitmap, 0, 0), 1u);
    EXPECT_EQ(gpiBitmapPel(bitmap, 1, 0), 0u);
    EXPECT_EQ(gpiBitmapPel(bitmap, 2, 0), 1u);
    EXPECT_EQ(gpiBitmapPel(bitmap, 1, 1), 1u);
    EXPECT_EQ(gpiBitmapPel(bitmap, 0, 1), 0u);
    GpiDeleteBitmap(bitmap);

    // CBM_INIT promises initial data, so missing bits, or a bit count of 3 in their description,
    // make the whole creation fail.
    EXPECT_EQ(GpiCreateBitmap(NULLHANDLE, &header, CBM_INIT, nullptr, &info.info), NULLHANDLE);
    info.info.cBitCount = 3;
    EXPECT_EQ(GpiCreateBitmap(NULLHANDLE, &header, CBM_INIT, bits, &info.info), NULLHANDLE);
}

TEST_F(GpiTest, InitialColourBitsAreConvertedThroughTheirColourTable)
{
    BITMAPINFOHEADER2 header = bitmapHeader(2, 1, 24);
    BitmapInfo info(1);
    // RGB2 lists blue, green, red, so this entry is the colour 0x102030 and the next one 0x010203.
    // The data byte 0x40 starts with the bits 01, so pel 0 takes entry 0 and pel 1 entry 1.
    info.info.argbColor[0] = RGB2{0x30, 0x20, 0x10, 0};
    info.moreColours[0] = RGB2{0x03, 0x02, 0x01, 0};
    const BYTE bits[4] = {0x40, 0, 0, 0};
    HBITMAP bitmap = GpiCreateBitmap(NULLHANDLE, &header, CBM_INIT, bits, &info.info);
    ASSERT_NE(bitmap, NULLHANDLE);
    EXPECT_EQ(gpiBitmapPel(bitmap, 0, 0), 0x102030u);
    EXPECT_EQ(gpiBitmapPel(bitmap, 1, 0), 0x010203u);
    GpiDeleteBitmap(bitmap);
}

TEST_F(GpiTest, QueryBitmapInfoHeader)
{
    BITMAPINFOHEADER2 create = bitmapHeader(50, 3, 1);
    HBITMAP bitmap = GpiCreateBitmap(NULLHANDLE, &create, 0, nullptr, nullptr);
    BITMAPINFOHEADER2 header{};
    // cbFix is input to the query: it tells how many bytes of the header the caller has room for,
    // so it must be set before the call.
    header.cbFix = sizeof(header);
    ASSERT_EQ(GpiQueryBitmapInfoHeader(bitmap, &header), TRUE);
    EXPECT_EQ(header.cx, 50u);
    EXPECT_EQ(header.cy, 3u);
    EXPECT_EQ(header.cPlanes, 1);
    EXPECT_EQ(header.cBitCount, 1);
    // A row of 50 bits is padded to 8 bytes, and there are 3 rows.
    EXPECT_EQ(header.cbImage, 8u * 3u);
    EXPECT_EQ(header.cclrUsed, 2u);

    BITMAPINFOHEADER2 small{};
    small.cbFix = 16;
    // This field lies beyond the first 16 bytes, so the marker survives only if the query keeps to
    // cbFix.
    small.ulCompression = 0xABCD;
    ASSERT_EQ(GpiQueryBitmapInfoHeader(bitmap, &small), TRUE);
    EXPECT_EQ(small.cx, 50u);
    EXPECT_EQ(small.ulCompression, 0xABCDu) << "only cbFix bytes are written";
    small.cbFix = 0;
    EXPECT_EQ(GpiQueryBitmapInfoHeader(bitmap, &small), FALSE);
    GpiDeleteBitmap(bitmap);
    // The handle is no longer valid once the bitmap is deleted, even though the header itself is
    // fine.
    EXPECT_EQ(GpiQueryBitmapInfoHeader(bitmap, &header), FALSE);
}

// Provides two unselected bitmaps and two memory device contexts, each with its own presentation
// space. A test that destroys one of these objects resets the member where tear-down would
// otherwise use the dead handle.
class BitmapSelectionTest : public GpiTest {
protected:
    void SetUp() override
    {
        GpiTest::SetUp();
        BITMAPINFOHEADER2 header = bitmapHeader(4, 4, 1);
        first = GpiCreateBitmap(NULLHANDLE, &header, 0, nullptr, nullptr);
        second = GpiCreateBitmap(NULLHANDLE, &header, 0, nullptr, nullptr);
        dc = DevOpenDC(0, OD_MEMORY, "*", 0, nullptr, NULLHANDLE);
        ps = GpiCreatePS(0, dc, nullptr, PU_PELS | GPIA_ASSOC);
        otherDc = DevOpenDC(0, OD_MEMORY, "*", 0, nullptr, NULLHANDLE);
        otherPs = GpiCreatePS(0, otherDc, nullptr, PU_PELS | GPIA_ASSOC);
    }

    void TearDown() override
    {
        // The presentation spaces go first because a selected bitmap cannot be deleted, and
        // destroying a space releases the bitmap it holds.
        GpiDestroyPS(ps);
        GpiDestroyPS(otherPs);
        DevCloseDC(dc);
        DevCloseDC(otherDc);
        GpiDeleteBitmap(first);
        GpiDeleteBitmap(second);
        GpiTest::TearDown();
    }

    HBITMAP first = NULLHANDLE, second = NULLHANDLE;
    HDC dc = NULLHANDLE, otherDc = NULLHANDLE;
    HPS ps = NULLHANDLE, otherPs = NULLHANDLE;
};

TEST_F(BitmapSelectionTest, SetBitmapReturnsThePreviousOne)
{
    EXPECT_EQ(GpiSetBitmap(ps, first), NULLHANDLE);
    EXPECT_EQ(gpiSelectedBitmap(ps), first);
    // Selecting the bitmap that is already selected is not a conflict; it simply returns itself as
    // the previous one.
    EXPECT_EQ(GpiSetBitmap(ps, first), first);
    EXPECT_EQ(GpiSetBitmap(ps, second), first);
    EXPECT_EQ(GpiSetBitmap(ps, NULLHANDLE), second);
    EXPECT_EQ(gpiSelectedBitmap(ps), NULLHANDLE);
    EXPECT_EQ(GpiSetBitmap(ps, NULLHANDLE), NULLHANDLE);
}

TEST_F(BitmapSelectionTest, BitmapIsSelectedInOnePresentationSpaceAtATime)
{
    ASSERT_EQ(GpiSetBitmap(ps, first), NULLHANDLE);
    EXPECT_EQ(GpiSetBitmap(otherPs, first), HBM_ERROR);
    EXPECT_EQ(gpiSelectedBitmap(otherPs), NULLHANDLE);
    // Selecting second releases first and takes second, so for otherPs the two bitmaps now change
    // roles: first is free and second is refused.
    GpiSetBitmap(ps, second);
    EXPECT_EQ(GpiSetBitmap(otherPs, first), NULLHANDLE) << "free once the first space selected another";
    EXPECT_EQ(GpiSetBitmap(otherPs, second), HBM_ERROR);
    EXPECT_EQ(gpiSelectedBitmap(otherPs), first) << "a failed selection keeps the old one";
}

TEST_F(BitmapSelectionTest, SetBitmapNeedsAMemoryDeviceAndAKnownBitmap)
{
    // This presentation space has no device context at all, so there is no memory device to select
    // a bitmap into.
    HPS loose = GpiCreatePS(0, NULLHANDLE, nullptr, PU_PELS);
    EXPECT_EQ(GpiSetBitmap(loose, first), HBM_ERROR);
    GpiDestroyPS(loose);
    EXPECT_EQ(GpiSetBitmap(ps, 0x22FFFFF0), HBM_ERROR);
    EXPECT_EQ(GpiSetBitmap(ps, dc), HBM_ERROR) << "a device context is no bitmap";
    EXPECT_EQ(GpiSetBitmap(0x21FFFFF0, first), HBM_ERROR);
}

TEST_F(BitmapSelectionTest, SelectedBitmapCannotBeDeleted)
{
    GpiSetBitmap(ps, first);
    EXPECT_EQ(GpiDeleteBitmap(first), FALSE);
    GpiSetBitmap(ps, NULLHANDLE);
    EXPECT_EQ(GpiDeleteBitmap(first), TRUE);
    // The handle died with the first successful delete, so both a second delete and a new
    // selection must fail.
    EXPECT_EQ(GpiDeleteBitmap(first), FALSE);
    EXPECT_EQ(GpiSetBitmap(ps, first), HBM_ERROR);
    first = NULLHANDLE;
}

TEST_F(BitmapSelectionTest, DestroyingThePresentationSpaceReleasesItsBitmap)
{
    GpiSetBitmap(ps, first);
    GpiDestroyPS(ps);
    ps = NULLHANDLE;
    // NULLHANDLE means success here, as otherPs had no bitmap before. It would be HBM_ERROR if the
    // destroyed space still held the bitmap.
    EXPECT_EQ(GpiSetBitmap(otherPs, first), NULLHANDLE);
}

TEST_F(BitmapSelectionTest, DissociatingReleasesTheBitmap)
{
    GpiSetBitmap(ps, first);
    // Associating with a null handle detaches the space from its device context. That also
    // deselects the bitmap, which is why the delete below succeeds without a call to GpiSetBitmap.
    ASSERT_EQ(GpiAssociate(ps, NULLHANDLE), TRUE);
    EXPECT_EQ(gpiSelectedBitmap(ps), NULLHANDLE);
    EXPECT_EQ(GpiDeleteBitmap(first), TRUE);
    first = NULLHANDLE;
    // A detached space may join another device context. That otherPs is already associated with
    // otherDc does not prevent it.
    EXPECT_EQ(GpiAssociate(ps, otherDc), TRUE);
    EXPECT_EQ(GpiAssociate(ps, dc), FALSE) << "already associated with another device context";
    EXPECT_EQ(GpiAssociate(ps, 0x20FFFFF0), FALSE);
}

// Each drawing call, as a name and "it failed" check.
struct DrawCall {
    const char* name;
    std::function<bool(HPS)> fails;
};

const DrawCall drawCalls[] = {
    {"GpiSetPel", [](HPS ps) { return setPel(ps, 1, 1) == GPI_ERROR; }},
    {"GpiQueryPel", [](HPS ps) { return queryPel(ps, 1, 1) == CLR_ERROR; }},
    {"GpiLine", [](HPS ps) { return lineTo(ps, 2, 2) == GPI_ERROR; }},
    {"GpiBox",
     [](HPS ps) {
         POINTL corner{3, 3};
         return GpiBox(ps, DRO_OUTLINE, &corner, 0, 0) == GPI_ERROR;
     }},
    {"GpiErase", [](HPS ps) { return GpiErase(ps) == FALSE; }},
    {"gpiFillRect",
     [](HPS ps) {
         RECTL rect{0, 0, 2, 2};
         return gpiFillRect(ps, &rect, CLR_WHITE) == FALSE;
     }},
    {"GpiQueryBitmapBits",
     [](HPS ps) {
         BitmapInfo info(1);
         BYTE bits[64]{};
         return GpiQueryBitmapBits(ps, 0, 1, bits, &info.info) == GPI_ALTERROR;
     }},
    {"GpiBitBlt",
     [](HPS ps) {
         POINTL points[] = {{0, 0}, {2, 2}};
         // Inverting needs neither a source nor a third point, so the arguments are complete and
         // only the missing target can make this fail.
         return GpiBitBlt(ps, NULLHANDLE, 2, points, ROP_DSTINVERT, BBO_IGNORE) == GPI_ERROR;
     }},
};

TEST_F(BitmapSelectionTest, DrawingWithoutABitmapFails)
{
    HPS loose = GpiCreatePS(0, NULLHANDLE, nullptr, PU_PELS);
    // Both spaces lack a bitmap for different reasons: ps has a memory device with nothing
    // selected, loose has no device at all.
    for (const DrawCall& call : drawCalls) {
        EXPECT_TRUE(call.fails(ps)) << call.name << " on a memory device without a bitmap";
        EXPECT_TRUE(call.fails(loose)) << call.name << " without a device";
    }
    POINTL point{1, 1};
    EXPECT_EQ(GpiMove(ps, &point), TRUE) << "moving needs no bitmap";
    GpiDestroyPS(loose);
}

TEST_F(BitmapSelectionTest, DrawingThroughAClosedDeviceFails)
{
    GpiSetBitmap(ps, first);
    ASSERT_EQ(DevCloseDC(dc), DEV_OK);
    // Keeps tear-down from closing the same device context a second time.
    dc = NULLHANDLE;
    for (const DrawCall& call : drawCalls)
        EXPECT_TRUE(call.fails(ps)) << call.name;
    // Closing the device stops drawing but does not release the bitmap: ps still holds it, as the
    // returned handle shows, until it is deselected here.
    EXPECT_EQ(GpiSetBitmap(ps, NULLHANDLE), first) << "deselecting still works";
}

} // namespace
