// Drawing bitmaps onto presentation spaces with foreground and background
// colours.
#include "GpiTestCanvas.h"

namespace {

// Checks how gpiDrawBitmap carries pels into a presentation space: a monochrome source takes the
// two colours passed with the call, while a colour source keeps its own. Each test starts with a
// small asymmetric picture and an empty 24-bit target, so a flip, a shift or swapped colours
// changes the pels read back.
class DrawBitmapTest : public GpiTest {
protected:
    // A 3 x 2 monochrome picture: bottom row 1 0 0, top row 0 0 1.
    void SetUp() override
    {
        GpiTest::SetUp();
        mono = std::make_unique<Canvas>(1, 3, 2);
        GpiSetColor(mono->ps, CLR_WHITE);
        setPel(mono->ps, 0, 0);
        setPel(mono->ps, 2, 1);
        target = std::make_unique<Canvas>(24);
    }

    void TearDown() override
    {
        // The members outlive TearDown, so the canvases are freed by hand before the base class
        // counts live objects; otherwise they would be reported as leaks.
        mono.reset();
        target.reset();
        GpiTest::TearDown();
    }

    std::unique_ptr<Canvas> mono;
    std::unique_ptr<Canvas> target;
};

TEST_F(DrawBitmapTest, MonochromeShowsForegroundAndBackground)
{
    POINTL dest{2, 3};
    ASSERT_EQ(gpiDrawBitmap(target->ps, mono->bitmap, nullptr, &dest, CLR_RED, CLR_BLUE, DBM_NORMAL), TRUE);
    EXPECT_EQ(target->pel(2, 3), 0xFF0000u);
    EXPECT_EQ(target->pel(3, 3), 0x0000FFu);
    // Source pel (2, 1) lands at (2 + 2, 3 + 1).
    EXPECT_EQ(target->pel(4, 4), 0xFF0000u);
    EXPECT_EQ(target->pel(2, 4), 0x0000FFu);
    // Background pels are painted too, so all 3 x 2 pels count.
    EXPECT_EQ(target->setCount(), 6);
    EXPECT_EQ(target->pel(5, 3), 0u);
    EXPECT_EQ(target->pel(2, 5), 0u);
}

TEST_F(DrawBitmapTest, InvertSwapsTheColours)
{
    ASSERT_EQ(gpiDrawBitmap(target->ps, mono->bitmap, nullptr, nullptr, CLR_RED, CLR_BLUE, DBM_INVERT), TRUE);
    EXPECT_EQ(target->pel(0, 0), 0x0000FFu);
    EXPECT_EQ(target->pel(1, 0), 0xFF0000u);
}

TEST_F(DrawBitmapTest, SourceRectangleLandsAtDestination)
{
    // The right and top edges are exclusive: this takes columns 1 and 2 of row 1, which hold 0 and
    // 1 and so become green and white.
    RECTL source{1, 1, 3, 2};
    POINTL dest{5, 5};
    ASSERT_EQ(gpiDrawBitmap(target->ps, mono->bitmap, &source, &dest, CLR_WHITE, CLR_GREEN, DBM_NORMAL), TRUE);
    EXPECT_EQ(target->pel(5, 5), 0x00FF00u);
    EXPECT_EQ(target->pel(6, 5), 0xFFFFFFu);
    EXPECT_EQ(target->setCount(), 2);
}

TEST_F(DrawBitmapTest, SourceOutsideTheBitmapDrawsNothingThere)
{
    // Columns -1, 0 and 1 map to target columns 0, 1 and 2. Column -1 lies outside the bitmap, so
    // its target keeps 0 instead of turning green.
    RECTL source{-1, 0, 2, 1};
    POINTL dest{0, 0};
    ASSERT_EQ(gpiDrawBitmap(target->ps, mono->bitmap, &source, &dest, CLR_WHITE, CLR_GREEN, DBM_NORMAL), TRUE);
    EXPECT_EQ(target->pel(0, 0), 0u);
    EXPECT_EQ(target->pel(1, 0), 0xFFFFFFu);
    EXPECT_EQ(target->pel(2, 0), 0x00FF00u);
}

TEST_F(DrawBitmapTest, ColourBitmapIsCopiedAsIs)
{
    Canvas colour(24, 2, 1);
    GpiSetColor(colour.ps, CLR_CYAN);
    setPel(colour.ps, 1, 0);
    ASSERT_EQ(gpiDrawBitmap(target->ps, colour.bitmap, nullptr, nullptr, CLR_RED, CLR_BLUE, DBM_NORMAL), TRUE);
    // The unset pel stays 0 and does not turn blue, as the passed colours do not apply here.
    EXPECT_EQ(target->pel(0, 0), 0u);
    EXPECT_EQ(target->pel(1, 0), 0x00FFFFu);
}

TEST_F(DrawBitmapTest, OntoAMonochromeTarget)
{
    Canvas monoTarget(1);
    // With black as foreground the set source pels become 0 and the clear ones 1, so the bottom
    // row 1 0 0 reads as ".##".
    ASSERT_EQ(gpiDrawBitmap(monoTarget.ps, mono->bitmap, nullptr, nullptr, CLR_BLACK, CLR_WHITE, DBM_NORMAL),
              TRUE);
    EXPECT_EQ(monoTarget.picture()[8], "##........");
    EXPECT_EQ(monoTarget.picture()[9], ".##.......");
}

TEST_F(DrawBitmapTest, FailsForUnknownHandlesAndColours)
{
    EXPECT_EQ(gpiDrawBitmap(target->ps, 0x22FFFFF0, nullptr, nullptr, CLR_RED, CLR_BLUE, DBM_NORMAL), FALSE);
    EXPECT_EQ(gpiDrawBitmap(0x21FFFFF0, mono->bitmap, nullptr, nullptr, CLR_RED, CLR_BLUE, DBM_NORMAL), FALSE);
    EXPECT_EQ(gpiDrawBitmap(target->ps, mono->bitmap, nullptr, nullptr, 99, CLR_BLUE, DBM_NORMAL), FALSE);
    EXPECT_EQ(target->setCount(), 0);
}

} // namespace
