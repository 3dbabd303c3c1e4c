// Every graphics call fails with its error value when fault injection arms
// it, and works again afterwards.
#include <functional>

#include "GpiTestCanvas.h"

namespace {

// Arms one failure for each listed call and runs the call twice: the first run must return the
// error value, the second must not. A table pairs the call's name with that value and a function
// that makes the call on a fresh canvas. Failures are armed by name, so such a function can
// prepare and clean up with other graphics calls without using up the failure.
struct FaultCase {
    // Serves both as the key for the injector and as the name of the generated test, so it must be
    // unique and a valid test name.
    const char* call;
    // A successful run must not return this value, or the second run could not be told from a
    // failure.
    LONG error;
    // Runs the call on a working canvas, cleans up whatever it created and
    // returns its result.
    std::function<LONG(Canvas&)> run;
};

LONG openDC(Canvas&)
{
    HDC dc = DevOpenDC(0, OD_MEMORY, "*", 0, nullptr, NULLHANDLE);
    // On the armed run there is no handle to close.
    if (dc != NULLHANDLE)
        DevCloseDC(dc);
    return static_cast<LONG>(dc);
}

LONG closeDC(Canvas&)
{
    HDC dc = DevOpenDC(0, OD_MEMORY, "*", 0, nullptr, NULLHANDLE);
    LONG result = DevCloseDC(dc);
    // An injected failure leaves the device context open. The failure is used up by then, so this
    // second close releases it and the leak check passes.
    if (result == DEV_ERROR)
        DevCloseDC(dc);
    return result;
}

LONG createPS(Canvas& c)
{
    // Without GPIA_ASSOC the new space is not tied to the device context, which stays with the
    // canvas's own space.
    HPS ps = GpiCreatePS(0, c.dc, nullptr, PU_PELS);
    if (ps != NULLHANDLE)
        GpiDestroyPS(ps);
    return static_cast<LONG>(ps);
}

LONG destroyPS(Canvas& c)
{
    // A separate space is destroyed here, because the canvas still needs its own for the second
    // run and for its destructor.
    HPS ps = GpiCreatePS(0, c.dc, nullptr, PU_PELS);
    LONG result = static_cast<LONG>(GpiDestroyPS(ps));
    if (result == FALSE)
        GpiDestroyPS(ps);
    return result;
}

LONG createBitmap(Canvas& c)
{
    BITMAPINFOHEADER2 header = bitmapHeader(2, 2, 1);
    HBITMAP bitmap = GpiCreateBitmap(c.ps, &header, 0, nullptr, nullptr);
    if (bitmap != NULLHANDLE)
        GpiDeleteBitmap(bitmap);
    return static_cast<LONG>(bitmap);
}

LONG deleteBitmap(Canvas& c)
{
    BITMAPINFOHEADER2 header = bitmapHeader(2, 2, 1);
    HBITMAP bitmap = GpiCreateBitmap(c.ps, &header, 0, nullptr, nullptr);
    LONG result = static_cast<LONG>(GpiDeleteBitmap(bitmap));
    // The retry frees the bitmap that the injected failure left alive.
    if (result == FALSE)
        GpiDeleteBitmap(bitmap);
    return result;
}

LONG queryBits(Canvas& c)
{
    BitmapInfo info(1);
    // A row of 10 one-bit pels is padded to 4 bytes, so 10 rows take 40 bytes.
    BYTE bits[40];
    return GpiQueryBitmapBits(c.ps, 0, 10, bits, &info.info);
}

LONG setBits(Canvas& c)
{
    BitmapInfo info(1);
    BYTE bits[40]{};
    return GpiSetBitmapBits(c.ps, 0, 10, bits, &info.info);
}

LONG bitBlt(Canvas& c)
{
    // The first two points bound the target, the third is where the source starts: pels from (1,
    // 1) go to the 2 x 2 square at the origin.
    POINTL points[] = {{0, 0}, {2, 2}, {1, 1}};
    return GpiBitBlt(c.ps, c.ps, 3, points, ROP_SRCCOPY, BBO_IGNORE);
}

LONG wcBitBlt(Canvas& c)
{
    POINTL points[] = {{0, 0}, {2, 2}, {1, 1}};
    return GpiWCBitBlt(c.ps, c.bitmap, 3, points, ROP_SRCCOPY, BBO_IGNORE);
}

// Gives unsigned results the type of FaultCase::error. HBM_ERROR goes through the same cast in the
// table, so both sides still compare equal.
LONG asLong(ULONG value)
{
    return static_cast<LONG>(value);
}

// A name that the call does not use with the injector makes the test fail, since the first run
// then succeeds and the failure stays pending.
const FaultCase faultCases[] = {
    {"DevOpenDC", 0, openDC},
    {"DevCloseDC", DEV_ERROR, closeDC},
    {"DevQueryCaps", FALSE, [](Canvas& c) {
         LONG caps = 0;
         return asLong(DevQueryCaps(c.dc, CAPS_BITMAP_FORMATS, 1, &caps));
     }},
    {"GpiCreatePS", 0, createPS},
    {"GpiDestroyPS", FALSE, destroyPS},
    {"GpiAssociate", FALSE, [](Canvas& c) { return asLong(GpiAssociate(c.ps, c.dc)); }},
    {"GpiQueryDeviceBitmapFormats", FALSE, [](Canvas& c) {
         LONG formats[4];
         return asLong(GpiQueryDeviceBitmapFormats(c.ps, 4, formats));
     }},
    {"GpiCreateBitmap", 0, createBitmap},
    {"GpiDeleteBitmap", FALSE, deleteBitmap},
    {"GpiSetBitmap", static_cast<LONG>(HBM_ERROR), [](Canvas& c) { return asLong(GpiSetBitmap(c.ps, c.bitmap)); }},
    {"GpiQueryBitmapInfoHeader", FALSE, [](Canvas& c) {
         BITMAPINFOHEADER2 header{};
         // The caller states the size of its header before the query.
         header.cbFix = sizeof(header);
         return asLong(GpiQueryBitmapInfoHeader(c.bitmap, &header));
     }},
    {"GpiQueryBitmapBits", GPI_ALTERROR, queryBits},
    {"GpiSetBitmapBits", GPI_ALTERROR, setBits},
    {"GpiSetColor", FALSE, [](Canvas& c) { return asLong(GpiSetColor(c.ps, CLR_RED)); }},
    {"GpiQueryColor", CLR_ERROR, [](Canvas& c) { return GpiQueryColor(c.ps); }},
    {"GpiSetBackColor", FALSE, [](Canvas& c) { return asLong(GpiSetBackColor(c.ps, CLR_RED)); }},
    {"GpiQueryBackColor", CLR_ERROR, [](Canvas& c) { return GpiQueryBackColor(c.ps); }},
    {"GpiSetMix", FALSE, [](Canvas& c) { return asLong(GpiSetMix(c.ps, FM_XOR)); }},
    {"GpiQueryMix", FM_ERROR, [](Canvas& c) { return GpiQueryMix(c.ps); }},
    {"GpiCreateLogColorTable", FALSE,
     [](Canvas& c) { return asLong(GpiCreateLogColorTable(c.ps, LCOL_RESET, LCOLF_RGB, 0, 0, nullptr)); }},
    {"GpiSetAttrs", FALSE, [](Canvas& c) {
         LINEBUNDLE bundle{};
         // LBB_COLOR selects the colour alone, so the other zeroed fields of the bundle are not
         // applied.
         bundle.lColor = CLR_RED;
         return asLong(GpiSetAttrs(c.ps, PRIM_LINE, LBB_COLOR, 0, &bundle));
     }},
    {"GpiQueryAttrs", GPI_ALTERROR, [](Canvas& c) {
         LINEBUNDLE bundle{};
         return GpiQueryAttrs(c.ps, PRIM_LINE, LBB_COLOR, &bundle);
     }},
    {"GpiSetPel", GPI_ERROR, [](Canvas& c) { return setPel(c.ps, 1, 1); }},
    {"GpiSetPelColumn", GPI_ERROR, [](Canvas& c) {
         const BYTE flags[] = {1, 0, 1};
         return GpiSetPelColumn(c.ps, 1, flags, 3);
     }},
    {"GpiSetPelColumnSpan", GPI_ERROR, [](Canvas& c) {
         // The flags start at row 2, so they pick rows 2 and 4 of column 1.
         const BYTE flags[] = {1, 0, 1};
         return GpiSetPelColumnSpan(c.ps, 1, 2, flags, 3);
     }},
    {"GpiQueryPel", CLR_ERROR, [](Canvas& c) { return queryPel(c.ps, 1, 1); }},
    {"GpiMove", FALSE, [](Canvas& c) {
         POINTL point{1, 1};
         return asLong(GpiMove(c.ps, &point));
     }},
    {"GpiQueryCurrentPosition", FALSE, [](Canvas& c) {
         POINTL point{};
         return asLong(GpiQueryCurrentPosition(c.ps, &point));
     }},
    {"GpiLine", GPI_ERROR, [](Canvas& c) { return lineTo(c.ps, 3, 3); }},
    {"GpiBox", GPI_ERROR, [](Canvas& c) {
         POINTL corner{3, 3};
         return GpiBox(c.ps, DRO_OUTLINE, &corner, 0, 0);
     }},
    {"GpiErase", FALSE, [](Canvas& c) { return asLong(GpiErase(c.ps)); }},
    {"GpiBitBlt", GPI_ERROR, bitBlt},
    {"GpiWCBitBlt", GPI_ERROR, wcBitBlt},
};

class FaultInjectionTest : public GpiTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FaultInjectionTest, ArmedCallFailsOnceUnderItsOwnName)
{
    const FaultCase& c = GetParam();
    Canvas canvas;
    // Armed only after the canvas exists, because its constructor makes several of the listed
    // calls and would use up the failure itself.
    FaultInjector::instance().failNext(c.call);
    EXPECT_EQ(c.run(canvas), c.error);
    // Shows that the call consumed the armed failure and did not return its error for some other
    // reason.
    EXPECT_EQ(FaultInjector::instance().pending(c.call), 0);
    EXPECT_NE(c.run(canvas), c.error) << "works again once the failure is used up";
}

INSTANTIATE_TEST_SUITE_P(Calls, FaultInjectionTest, ::testing::ValuesIn(faultCases),
                         [](const auto& info) { return std::string(info.param.call); });

TEST_F(GpiTest, FailedSetPelLeavesNoTrace)
{
    Canvas canvas;
    // White would leave a nonzero pel, so a count of 0 shows that the failed call drew nothing.
    GpiSetColor(canvas.ps, CLR_WHITE);
    FaultInjector::instance().failNext("GpiSetPel");
    setPel(canvas.ps, 2, 2);
    EXPECT_EQ(canvas.setCount(), 0);
}

} // namespace
