// Bit-block transfer: raster operations, placement, clipping, format
// conversion and argument checks.
#include "GpiTestCanvas.h"

namespace {

// One raster operation with its expected results. In the monochrome tests bits is indexed by x,
// because the pel at x has source value x / 2 and destination value x % 2.
struct RopCase {
    const char* name;
    LONG rop;
    // Results for (source, destination) = (0,0), (0,1), (1,0), (1,1).
    ULONG bits[4];
    // Result for source 0x123456 over destination 0xF0F0F0.
    ULONG rgb;
};

// Each rgb value is the operation applied bit by bit. SRCPAINT gives 0x12 | 0xF0 = 0xF2, 0x34 |
// 0xF0 = 0xF4 and 0x56 | 0xF0 = 0xF6; NOTSRCERASE is the complement of that, 0xFF - 0xF2 = 0x0D
// and so on, giving 0x0D0B09.
const RopCase ropCases[] = {
    {"SRCCOPY", ROP_SRCCOPY, {0, 0, 1, 1}, 0x123456},       {"SRCPAINT", ROP_SRCPAINT, {0, 1, 1, 1}, 0xF2F4F6},
    {"SRCAND", ROP_SRCAND, {0, 0, 0, 1}, 0x103050},         {"SRCINVERT", ROP_SRCINVERT, {0, 1, 1, 0}, 0xE2C4A6},
    {"NOTSRCCOPY", ROP_NOTSRCCOPY, {1, 1, 0, 0}, 0xEDCBA9}, {"DSTINVERT", ROP_DSTINVERT, {1, 0, 1, 0}, 0x0F0F0F},
    {"ZERO", ROP_ZERO, {0, 0, 0, 0}, 0x000000},             {"ONE", ROP_ONE, {1, 1, 1, 1}, 0xFFFFFF},
    {"NOTSRCERASE", 0x11, {1, 0, 0, 0}, 0x0D0B09},
};

class RopTest : public GpiTest, public ::testing::WithParamInterface<RopCase> {
protected:
    // Source row 0: 0 0 1 1; destination row 0: 0 1 0 1 and a 1 at x = 4,
    // just right of the transferred rectangle (0,0)-(4,1).
    void prepareMonochrome(Canvas& source, Canvas& target)
    {
        GpiSetColor(source.ps, CLR_WHITE);
        GpiSetColor(target.ps, CLR_WHITE);
        setPel(source.ps, 2, 0);
        setPel(source.ps, 3, 0);
        setPel(target.ps, 1, 0);
        setPel(target.ps, 3, 0);
        setPel(target.ps, 4, 0);
    }

    void expectMonochrome(const Canvas& target)
    {
        // Pels 0 to 3 run through the four source and destination pairs in the order of the bits
        // array.
        for (LONG x = 0; x < 4; ++x)
            EXPECT_EQ(target.pel(x, 0), GetParam().bits[x]) << "pel " << x;
        EXPECT_EQ(target.pel(4, 0), 1u) << "right edge is exclusive";
        for (LONG x = 0; x < 10; ++x)
            EXPECT_EQ(target.pel(x, 1), 0u) << "top edge is exclusive";
    }

    void prepareColour(Canvas& source, Canvas& target)
    {
        // Switches both spaces to RGB mode, so that the GpiSetColor calls below take 0xRRGGBB
        // values instead of colour indices. Without it 0x123456 would not be stored as written.
        for (Canvas* c : {&source, &target})
            GpiCreateLogColorTable(c->ps, LCOL_RESET, LCOLF_RGB, 0, 0, nullptr);
        GpiSetColor(source.ps, 0x123456);
        setPel(source.ps, 0, 0);
        GpiSetColor(target.ps, 0xF0F0F0);
        // The destination pel lies away from the source pel at (0,0), so the colour test also
        // covers a transfer between different positions.
        setPel(target.ps, 7, 8);
    }
};

TEST_P(RopTest, MonochromeFromPresentationSpace)
{
    Canvas source(1), target(1);
    prepareMonochrome(source, target);
    // The order is target lower left, target upper right, source lower left. The upper right
    // corner is exclusive, so this covers x 0 to 3 in row 0 only.
    POINTL points[] = {{0, 0}, {4, 1}, {0, 0}};
    ASSERT_EQ(GpiBitBlt(target.ps, source.ps, 3, points, GetParam().rop, BBO_IGNORE), GPI_OK);
    expectMonochrome(target);
}

TEST_P(RopTest, MonochromeFromBitmap)
{
    Canvas source(1), target(1);
    prepareMonochrome(source, target);
    // The fourth point is the upper right corner of the source. It spans 4 x 1 like the target, so
    // no stretching is asked for.
    POINTL points[] = {{0, 0}, {4, 1}, {0, 0}, {4, 1}};
    ASSERT_EQ(GpiWCBitBlt(target.ps, source.bitmap, 4, points, GetParam().rop, BBO_IGNORE), GPI_OK);
    expectMonochrome(target);
}

TEST_P(RopTest, ColourAppliesToEveryChannelBit)
{
    Canvas source(24), target(24);
    prepareColour(source, target);
    POINTL points[] = {{7, 8}, {8, 9}, {0, 0}};
    ASSERT_EQ(GpiBitBlt(target.ps, source.ps, 3, points, GetParam().rop, BBO_IGNORE), GPI_OK);
    EXPECT_EQ(target.pel(7, 8), GetParam().rgb);
    // Operations such as ONE and DSTINVERT turn a 0 into something else, so a transfer one pel too
    // wide would show in these neighbours.
    EXPECT_EQ(target.pel(6, 8), 0u);
    EXPECT_EQ(target.pel(8, 8), 0u);
}

INSTANTIATE_TEST_SUITE_P(Operations, RopTest, ::testing::ValuesIn(ropCases),
                         [](const auto& info) { return std::string(info.param.name); });

class BitBltTest : public GpiTest {};

TEST_F(BitBltTest, PlacesSourceRectangleAtTarget)
{
    Canvas source(1), target(1);
    GpiSetColor(source.ps, CLR_WHITE);
    setPel(source.ps, 1, 1);
    setPel(source.ps, 2, 2);
    setPel(source.ps, 0, 0);
    // The source corner (1,1) goes to (5,6), an offset of (4,5), so (2,2) goes to (6,7). The pel
    // at (0,0) lies outside the source rectangle and must not be carried to (4,5), hence a count
    // of 2.
    POINTL points[] = {{5, 6}, {7, 8}, {1, 1}};
    ASSERT_EQ(GpiBitBlt(target.ps, source.ps, 3, points, ROP_SRCCOPY, BBO_IGNORE), GPI_OK);
    EXPECT_EQ(target.pel(5, 6), 1u);
    EXPECT_EQ(target.pel(6, 7), 1u);
    EXPECT_EQ(target.setCount(), 2);
}

// Pels whose source lies outside the source, or that lie outside the
// target, are left alone.
TEST_F(BitBltTest, ClipsToTargetAndSource)
{
    // The source stays all 0 and the target is filled with 1, so each pel that is really copied
    // shows up as a cleared one.
    Canvas source(1, 4, 4), target(1);
    GpiSetColor(target.ps, CLR_WHITE);
    POINTL corner{9, 9};
    moveTo(target.ps, 0, 0);
    GpiBox(target.ps, DRO_FILL, &corner, 0, 0);
    // Source and target corners are equal, so every pel keeps its position. Of the requested 10 x
    // 10 pels only x and y 0 to 3 exist in the source: 16 are cleared and 84 remain. The pel at
    // (4,3) has no source and keeps its 1.
    POINTL points[] = {{-2, -2}, {8, 8}, {-2, -2}};
    ASSERT_EQ(GpiBitBlt(target.ps, source.ps, 3, points, ROP_SRCCOPY, BBO_IGNORE), GPI_OK);
    EXPECT_EQ(target.setCount(), 100 - 16);
    EXPECT_EQ(target.pel(3, 3), 0u);
    EXPECT_EQ(target.pel(4, 3), 1u);
    // The target rectangle reaches to 12 but the bitmap ends at 10, so only the 2 x 2 pels from
    // (8,8) to (9,9) are cleared, leaving 80.
    POINTL corners[] = {{8, 8}, {12, 12}, {0, 0}};
    ASSERT_EQ(GpiBitBlt(target.ps, source.ps, 3, corners, ROP_SRCCOPY, BBO_IGNORE), GPI_OK);
    EXPECT_EQ(target.setCount(), 100 - 16 - 4);
}

TEST_F(BitBltTest, OverlappingCopyWithinOneBitmap)
{
    Canvas canvas(1);
    GpiSetColor(canvas.ps, CLR_WHITE);
    moveTo(canvas.ps, 0, 0);
    lineTo(canvas.ps, 3, 0);
    POINTL points[] = {{1, 0}, {5, 1}, {0, 0}};
    ASSERT_EQ(GpiBitBlt(canvas.ps, canvas.ps, 3, points, ROP_SRCCOPY, BBO_IGNORE), GPI_OK);
    // Source pels 0 to 3 land on 1 to 4, and pel 0 is outside the target rectangle and keeps its
    // 1, which makes five in a row. Row y = 0 is the last entry of picture(), because that lists
    // the top row first.
    EXPECT_EQ(canvas.picture()[9], "#####.....");
}

// raw is the value as stored in the target: a 0 or 1, a palette index, or an RGB value, depending
// on toBits.
struct ConversionCase {
    LONG fromBits;
    LONG toBits;
    LONG colour;
    ULONG raw;
};

class BitBltConversionTest : public GpiTest, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(BitBltConversionTest, SourceIsConvertedToTargetFormat)
{
    const ConversionCase& c = GetParam();
    Canvas source(c.fromBits), target(c.toBits);
    GpiSetColor(source.ps, c.colour);
    setPel(source.ps, 0, 0);
    POINTL points[] = {{3, 3}, {4, 4}, {0, 0}};
    ASSERT_EQ(GpiBitBlt(target.ps, source.ps, 3, points, ROP_SRCCOPY, BBO_IGNORE), GPI_OK);
    EXPECT_EQ(target.pel(3, 3), c.raw);
}

// With one bit per pel, bright yellow becomes 1 and blue becomes 0. With eight bits the stored
// value is an index, 2 for red, while 24 and 32 bits store the colour itself, 0xFF00FF for pink.
INSTANTIATE_TEST_SUITE_P(Formats, BitBltConversionTest,
                         ::testing::Values(ConversionCase{1, 24, CLR_WHITE, 0xFFFFFF},
                                           ConversionCase{1, 24, CLR_BLACK, 0x000000},
                                           ConversionCase{24, 1, CLR_YELLOW, 1}, ConversionCase{24, 1, CLR_BLUE, 0},
                                           ConversionCase{24, 8, CLR_RED, 2}, ConversionCase{4, 24, CLR_CYAN, 0x00FFFF},
                                           ConversionCase{24, 32, CLR_PINK, 0xFF00FF},
                                           ConversionCase{8, 8, CLR_DARKGREEN, 12}));

TEST_F(BitBltTest, MonochromeComplementOfColourSource)
{
    Canvas source(24), target(1);
    GpiSetColor(source.ps, CLR_WHITE);
    setPel(source.ps, 0, 0);
    POINTL points[] = {{0, 0}, {2, 1}, {0, 0}};
    ASSERT_EQ(GpiBitBlt(target.ps, source.ps, 3, points, ROP_NOTSRCCOPY, BBO_IGNORE), GPI_OK);
    // The white source pel counts as 1 and its complement is 0; the black one next to it becomes
    // 1.
    EXPECT_EQ(target.pel(0, 0), 0u);
    EXPECT_EQ(target.pel(1, 0), 1u);
}

TEST_F(BitBltTest, SourceBitmapMaySitInAnotherPresentationSpace)
{
    Canvas source(1), target(1);
    GpiSetColor(source.ps, CLR_WHITE);
    setPel(source.ps, 9, 9);
    POINTL points[] = {{0, 0}, {10, 10}, {0, 0}};
    // The source bitmap is named by its own handle while it stays selected in source.ps. Three
    // points are enough for this call too. The pel at (9,9) is the far corner of the 10 x 10 area,
    // so the whole rectangle has to be covered.
    ASSERT_EQ(GpiWCBitBlt(target.ps, source.bitmap, 3, points, ROP_SRCCOPY, BBO_IGNORE), GPI_OK);
    EXPECT_EQ(target.pel(9, 9), 1u);
    EXPECT_EQ(target.setCount(), 1);
}

TEST_F(BitBltTest, RejectsBadArguments)
{
    Canvas source(1), target(1);
    // The target is 2 x 2 and the source given by the fourth point is 3 x 2, so passing four
    // points asks for stretching. The calls that pass 3 ignore the last point and fail for their
    // own reason.
    POINTL points[] = {{0, 0}, {2, 2}, {0, 0}, {3, 2}};
    EXPECT_EQ(GpiBitBlt(target.ps, source.ps, 4, points, ROP_SRCCOPY, BBO_IGNORE), GPI_ERROR) << "stretching";
    EXPECT_EQ(GpiWCBitBlt(target.ps, source.bitmap, 4, points, ROP_SRCCOPY, BBO_IGNORE), GPI_ERROR);
    EXPECT_EQ(GpiBitBlt(target.ps, source.ps, 2, points, ROP_SRCCOPY, BBO_IGNORE), GPI_ERROR) << "no source point";
    // ROP_DSTINVERT needs no source point, but one point does not describe a target rectangle.
    EXPECT_EQ(GpiBitBlt(target.ps, source.ps, 1, points, ROP_DSTINVERT, BBO_IGNORE), GPI_ERROR);
    EXPECT_EQ(GpiBitBlt(target.ps, source.ps, 5, points, ROP_SRCCOPY, BBO_IGNORE), GPI_ERROR);
    EXPECT_EQ(GpiBitBlt(target.ps, source.ps, 3, nullptr, ROP_SRCCOPY, BBO_IGNORE), GPI_ERROR);
    EXPECT_EQ(GpiBitBlt(target.ps, source.ps, 3, points, 0x00F0, BBO_IGNORE), GPI_ERROR) << "pattern copy";
    // Anything above 0xFF is refused rather than cut down to its low byte.
    EXPECT_EQ(GpiBitBlt(target.ps, source.ps, 3, points, 0x1CC, BBO_IGNORE), GPI_ERROR);
    // A null source is refused here because ROP_SRCCOPY reads one; with ROP_DSTINVERT it is
    // accepted.
    EXPECT_EQ(GpiBitBlt(target.ps, NULLHANDLE, 3, points, ROP_SRCCOPY, BBO_IGNORE), GPI_ERROR);
    EXPECT_EQ(GpiWCBitBlt(target.ps, 0x22FFFFF0, 3, points, ROP_SRCCOPY, BBO_IGNORE), GPI_ERROR);
    EXPECT_EQ(GpiBitBlt(NULLHANDLE, source.ps, 3, points, ROP_SRCCOPY, BBO_IGNORE), GPI_ERROR);
    // None of the refused calls may have drawn part of its result before failing.
    EXPECT_EQ(target.setCount(), 0);
}

TEST_F(BitBltTest, OperationWithoutSourceNeedsTwoPoints)
{
    Canvas target(1);
    POINTL points[] = {{0, 0}, {3, 2}};
    ASSERT_EQ(GpiBitBlt(target.ps, NULLHANDLE, 2, points, ROP_DSTINVERT, BBO_IGNORE), GPI_OK);
    // All 3 x 2 pels of the blank target are inverted to 1. The same operation through the other
    // call inverts them back, so the count returns to 0.
    EXPECT_EQ(target.setCount(), 6);
    ASSERT_EQ(GpiWCBitBlt(target.ps, NULLHANDLE, 2, points, ROP_DSTINVERT, BBO_IGNORE), GPI_OK);
    EXPECT_EQ(target.setCount(), 0);
}

} // namespace
