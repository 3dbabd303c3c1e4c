// Pels, lines, boxes, mixes and erasing on 10 x 10 memory bitmaps.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <set>
#include <utility>

#include "GpiTestCanvas.h"
#include "platform/gpi/StandardPalette.h"

namespace {

// Checks the drawing calls pel by pel: single pels, lines, boxes, filled rectangles, erasing,
// mixes, colour tables and line attributes. Tests on the fixture share one pattern: SetUp gives a
// fresh monochrome canvas whose current colour is white, so drawn pels read back as 1 and can be
// counted or shown as a picture. Tests that need another format or a parameter build their own
// canvas, whose colour and mix they set themselves where these matter. Colour, mix and current
// position live in the presentation space and carry over between calls, so the order of calls
// within a test matters.
class PelDrawingTest : public GpiTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the canvas is made. The ASSERT on the colour is fatal,
        // so a failure here keeps the test body from running.
        GpiTest::SetUp();
        canvas = std::make_unique<Canvas>();
        ASSERT_EQ(GpiSetColor(canvas->ps, CLR_WHITE), TRUE);
    }

    void TearDown() override
    {
        // Undoes SetUp in reverse. Without the reset the canvas would live until the fixture
        // object is destroyed, which is after the base TearDown has run.
        canvas.reset();
        GpiTest::TearDown();
    }

    std::unique_ptr<Canvas> canvas;
};

TEST_F(PelDrawingTest, SetPelSetsExactlyThatPel)
{
    EXPECT_EQ(setPel(canvas->ps, 3, 7), GPI_OK);
    EXPECT_EQ(canvas->pel(3, 7), 1u);
    EXPECT_EQ(canvas->setCount(), 1);
    // Coordinates 3 and 7 differ on purpose: a swap of x and y would show up in the query of (7,
    // 3).
    EXPECT_EQ(queryPel(canvas->ps, 3, 7), 1);
    EXPECT_EQ(queryPel(canvas->ps, 7, 3), 0);
}

TEST_F(PelDrawingTest, PelsOutsideAreClippedWithoutTrace)
{
    // Values one step beyond each edge catch off-by-one clipping, and the INT_MIN and INT_MAX pair
    // catches arithmetic that overflows. Setting such a pel still succeeds, while querying it
    // reports CLR_ERROR because there is no value to return.
    const POINTL outside[] = {{-1, 0}, {10, 0}, {0, -1}, {0, 10}, {-1, -1}, {10, 10}, {INT_MIN, INT_MAX}};
    for (POINTL p : outside) {
        EXPECT_EQ(GpiSetPel(canvas->ps, &p), GPI_OK) << p.x << "," << p.y;
        EXPECT_EQ(GpiQueryPel(canvas->ps, &p), CLR_ERROR) << p.x << "," << p.y;
    }
    EXPECT_EQ(canvas->setCount(), 0);
    // The four corners are the outermost pels that must still be drawn, so clipping may not be too
    // strict either.
    const POINTL corners[] = {{0, 0}, {9, 0}, {0, 9}, {9, 9}};
    for (POINTL p : corners)
        GpiSetPel(canvas->ps, &p);
    EXPECT_EQ(canvas->setCount(), 4);
}

// One row of the mapping table: a colour as given to GpiSetColor, read as an index or as RGB
// depending on rgbMode, and the raw value the bitmap of that depth must then hold.
struct ColourCase {
    LONG bitCount;
    bool rgbMode;
    LONG colour;
    ULONG raw;
};

class ColourMappingTest : public GpiTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(ColourMappingTest, PelGetsTheColourInTheBitmapsFormat)
{
    const ColourCase& c = GetParam();
    Canvas canvas(c.bitCount);
    if (c.rgbMode) {
        // Has to come before GpiSetColor, which checks the colour against the mode in force: a
        // value such as 0x123456 is no valid index.
        ASSERT_EQ(GpiCreateLogColorTable(canvas.ps, LCOL_RESET, LCOLF_RGB, 0, 0, nullptr), TRUE);
    }
    ASSERT_EQ(GpiSetColor(canvas.ps, c.colour), TRUE);
    setPel(canvas.ps, 4, 4);
    EXPECT_EQ(canvas.pel(4, 4), c.raw);
    EXPECT_EQ(queryPel(canvas.ps, 4, 4), static_cast<LONG>(c.raw));
}

// The greys 0x7F7F7F and 0x808080 have luminance 127 and 128 and so sit on either side of the
// monochrome threshold. The 8-bit case for 0x333333 takes its expected index from
// StandardPalette::nearest, so it checks that drawing agrees with that function rather than with a
// fixed number.
INSTANTIATE_TEST_SUITE_P(
    Formats, ColourMappingTest,
    ::testing::Values(
        // Monochrome: luminance of at least 128 gives a 1-bit.
        ColourCase{1, false, CLR_WHITE, 1}, ColourCase{1, false, CLR_BLACK, 0},
        ColourCase{1, false, CLR_DEFAULT, 0}, ColourCase{1, false, CLR_YELLOW, 1},
        ColourCase{1, false, CLR_BLUE, 0}, ColourCase{1, false, CLR_DARKGRAY, 1},
        ColourCase{1, true, 0x7F7F7F, 0}, ColourCase{1, true, 0x808080, 1},
        // Indexed formats use their palette: black 0, white 7.
        ColourCase{4, false, CLR_WHITE, 7}, ColourCase{4, false, CLR_BLACK, 0}, ColourCase{4, false, CLR_RED, 2},
        ColourCase{8, false, CLR_GREEN, 4}, ColourCase{8, true, 0x333333, StandardPalette::nearest(8, 0x333333)},
        // RGB formats hold the colour itself.
        ColourCase{24, false, CLR_RED, 0xFF0000}, ColourCase{24, false, CLR_BACKGROUND, 0xFFFFFF},
        ColourCase{24, false, CLR_DEFAULT, 0x000000}, ColourCase{24, false, CLR_PALEGRAY, 0xCCCCCC},
        ColourCase{24, true, 0x123456, 0x123456}, ColourCase{32, false, CLR_CYAN, 0x00FFFF}));

TEST_F(PelDrawingTest, ShallowLineFollowsBresenham)
{
    moveTo(canvas->ps, 0, 0);
    EXPECT_EQ(lineTo(canvas->ps, 9, 3), GPI_OK);
    // The picture lists the top row first, so y = 0 is the last string. The line rises one row in
    // three columns and each y is x / 3 rounded: x = 1 gives 0, x = 2 gives 1, x = 5 gives 2 and x
    // = 8 gives 3, hence runs of 2, 3, 3 and 2 pels.
    std::vector<std::string> expected = {
        "..........", "..........", "..........", "..........", "..........", "..........",
        "........##", ".....###..", "..###.....", "##........",
    };
    EXPECT_EQ(canvas->picture(), expected);
}

// Both end points are drawn, every step of the major axis gets exactly one
// pel, and the pels form an unbroken chain.
TEST_F(PelDrawingTest, LinesDrawBothEndPointsAndOnePelPerStep)
{
    // Covers both diagonals, flat, upright, shallow and steep lines, one line in both directions,
    // and a line of no length.
    const std::pair<POINTL, POINTL> lines[] = {
        {{0, 0}, {9, 9}}, {{9, 0}, {0, 9}}, {{2, 8}, {7, 1}}, {{0, 5}, {9, 5}}, {{4, 9}, {4, 0}},
        {{1, 2}, {8, 4}}, {{8, 4}, {1, 2}}, {{3, 0}, {5, 9}}, {{6, 6}, {6, 6}},
    };
    for (auto [from, to] : lines) {
        SCOPED_TRACE(::testing::Message() << from.x << "," << from.y << " -> " << to.x << "," << to.y);
        // The lines share one canvas, so the previous one must go before pels are counted.
        GpiErase(canvas->ps);
        GpiMove(canvas->ps, &from);
        ASSERT_EQ(GpiLine(canvas->ps, &to), GPI_OK);
        EXPECT_EQ(canvas->pel(from.x, from.y), 1u);
        EXPECT_EQ(canvas->pel(to.x, to.y), 1u);
        // The longer of the two distances is the number of steps. From (2, 8) to (7, 1) the
        // distances are 5 and 7, so 7 steps and 8 pels.
        LONG steps = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
        EXPECT_EQ(canvas->setCount(), steps + 1);
        bool xMajor = std::abs(to.x - from.x) >= std::abs(to.y - from.y);
        // Collects the distinct positions along the major axis. With steps + 1 pels in total and
        // steps + 1 distinct positions, no step can have two pels or none.
        std::set<LONG> majors;
        for (LONG y = 0; y < 10; ++y)
            for (LONG x = 0; x < 10; ++x)
                if (canvas->pel(x, y)) {
                    majors.insert(xMajor ? x : y);
                    // A line of no length has a single pel without neighbours, so the check is
                    // passed from the start. Otherwise another set pel must touch this one,
                    // diagonally or along a side.
                    bool hasNeighbour = steps == 0;
                    for (LONG dy = -1; dy <= 1; ++dy)
                        for (LONG dx = -1; dx <= 1; ++dx)
                            if ((dx || dy) && canvas->pel(x + dx, y + dy) == 1u)
                                hasNeighbour = true;
                    EXPECT_TRUE(hasNeighbour) << "isolated pel " << x << "," << y;
                }
        EXPECT_EQ(static_cast<LONG>(majors.size()), steps + 1);
    }
}

TEST_F(PelDrawingTest, LineToCurrentPositionDrawsOnePel)
{
    moveTo(canvas->ps, 5, 2);
    EXPECT_EQ(lineTo(canvas->ps, 5, 2), GPI_OK);
    EXPECT_EQ(canvas->pel(5, 2), 1u);
    EXPECT_EQ(canvas->setCount(), 1);
}

TEST_F(PelDrawingTest, LineMovesCurrentPositionToItsEnd)
{
    moveTo(canvas->ps, 0, 0);
    lineTo(canvas->ps, 3, 0);
    lineTo(canvas->ps, 3, 3);
    POINTL position{};
    ASSERT_EQ(GpiQueryCurrentPosition(canvas->ps, &position), TRUE);
    EXPECT_EQ(position.x, 3);
    EXPECT_EQ(position.y, 3);
    // Two lines of four pels share the corner (3, 0), which makes 7. A second line wrongly started
    // at (0, 0) would also give 7, so the pel at (3, 1) is what proves that it began where the
    // first one ended.
    EXPECT_EQ(canvas->setCount(), 7);
    EXPECT_EQ(canvas->pel(3, 1), 1u);
}

TEST_F(PelDrawingTest, LinesAreClippedToTheBitmap)
{
    // The line is two billion steps long but only columns 0 to 9 of row 5 are visible.
    moveTo(canvas->ps, -1000000000, 5);
    EXPECT_EQ(lineTo(canvas->ps, 1000000000, 5), GPI_OK);
    EXPECT_EQ(canvas->setCount(), 10);
    for (LONG x = 0; x < 10; ++x)
        EXPECT_EQ(canvas->pel(x, 5), 1u);

    GpiErase(canvas->ps);
    // Of the pels from (-5, -5) to (4, 4), those from (0, 0) on are visible, which makes 5.
    moveTo(canvas->ps, -5, -5);
    lineTo(canvas->ps, 4, 4);
    EXPECT_EQ(canvas->setCount(), 5);
    EXPECT_EQ(canvas->pel(0, 0), 1u);
    EXPECT_EQ(canvas->pel(4, 4), 1u);

    GpiErase(canvas->ps);
    // The horizontal distance here does not fit a signed 32-bit integer, and the row is far below
    // the bitmap. The next line passes through visible rows but lies entirely to the right, so
    // rows alone cannot decide the clipping.
    moveTo(canvas->ps, INT_MIN, INT_MIN);
    EXPECT_EQ(lineTo(canvas->ps, INT_MAX, INT_MIN), GPI_OK);
    moveTo(canvas->ps, 20, 0);
    EXPECT_EQ(lineTo(canvas->ps, 30, 9), GPI_OK);
    EXPECT_EQ(canvas->setCount(), 0);
}

TEST_F(PelDrawingTest, BoxOutlineAndFill)
{
    // The box runs from the current position to this corner, both included: columns 2 to 6 and
    // rows 1 to 4.
    POINTL corner{6, 4};
    moveTo(canvas->ps, 2, 1);
    EXPECT_EQ(GpiBox(canvas->ps, DRO_OUTLINE, &corner, 0, 0), GPI_OK);
    std::vector<std::string> outline = {
        "..........", "..........", "..........", "..........", "..........",
        "..#####...", "..#...#...", "..#...#...", "..#####...", "..........",
    };
    EXPECT_EQ(canvas->picture(), outline);

    // No new GpiMove is made in the loop: each box starts from (2, 1) again because neither GpiBox
    // nor GpiErase moves the current position, as the query below confirms.
    for (LONG control : {DRO_FILL, DRO_OUTLINEFILL}) {
        GpiErase(canvas->ps);
        EXPECT_EQ(GpiBox(canvas->ps, control, &corner, 0, 0), GPI_OK);
        EXPECT_EQ(canvas->setCount(), 5 * 4) << control;
        EXPECT_EQ(canvas->pel(4, 2), 1u) << control;
    }
    POINTL position{};
    GpiQueryCurrentPosition(canvas->ps, &position);
    EXPECT_EQ(position.x, 2);
    EXPECT_EQ(position.y, 1);
}

TEST_F(PelDrawingTest, BoxCornersInAnyOrderAndClipped)
{
    // The corner lies below and to the left of the current position, so the box must put its edges
    // in order: 3 x 3 pels.
    POINTL corner{1, 1};
    moveTo(canvas->ps, 3, 3);
    GpiBox(canvas->ps, DRO_FILL, &corner, 0, 0);
    EXPECT_EQ(canvas->setCount(), 9);

    GpiErase(canvas->ps);
    corner = {20, 20};
    moveTo(canvas->ps, 8, 8);
    EXPECT_EQ(GpiBox(canvas->ps, DRO_OUTLINE, &corner, 0, 0), GPI_OK);
    // Only (8, 8), (9, 8) and (8, 9) belong to the visible outline. The pel (9, 9) is interior,
    // and clipping adds no edge along the border of the bitmap.
    EXPECT_EQ(canvas->setCount(), 3);
}

TEST_F(PelDrawingTest, BoxWithUnknownControlFails)
{
    POINTL corner{5, 5};
    EXPECT_EQ(GpiBox(canvas->ps, 0, &corner, 0, 0), GPI_ERROR);
    EXPECT_EQ(GpiBox(canvas->ps, 4, &corner, 0, 0), GPI_ERROR);
    EXPECT_EQ(canvas->setCount(), 0);
}

TEST_F(PelDrawingTest, XorDrawnTwiceRestores)
{
    setPel(canvas->ps, 5, 5);
    ASSERT_EQ(GpiSetMix(canvas->ps, FM_XOR), TRUE);
    // Sets the current position before the line and before the box, so that both passes draw the
    // same pels.
    auto drawAll = [&] {
        setPel(canvas->ps, 5, 5);
        moveTo(canvas->ps, 0, 0);
        lineTo(canvas->ps, 9, 9);
        POINTL corner{8, 7};
        moveTo(canvas->ps, 1, 2);
        GpiBox(canvas->ps, DRO_OUTLINE, &corner, 0, 0);
    };
    drawAll();
    // The pel goes from 1 to 0 by the XOR pel and back to 1 by the line. The box has it in its
    // interior and leaves it alone.
    EXPECT_EQ(canvas->pel(5, 5), 1u) << "pel, then XOR pel and XOR line through it";
    drawAll();
    EXPECT_EQ(canvas->setCount(), 1);
    EXPECT_EQ(canvas->pel(5, 5), 1u);
}

// With colour indexes, XOR on a direct-colour bitmap acts as XOR of the
// indexes: red on the white background shows red, on black cyan (index 7
// XOR 2 is 5), and drawing it again restores both.
TEST_F(GpiTest, IndexXorOnDirectColourShowsTheIndexColour)
{
    Canvas canvas(32);
    GpiErase(canvas.ps);
    // Black is drawn while the mix is still the default. XOR of the plain RGB values would give
    // the opposite picture: red on white would turn cyan and red on black would stay red.
    GpiSetColor(canvas.ps, CLR_BLACK);
    setPel(canvas.ps, 3, 3);
    GpiSetColor(canvas.ps, CLR_RED);
    ASSERT_EQ(GpiSetMix(canvas.ps, FM_XOR), TRUE);
    for (int pass = 0; pass < 2; ++pass) {
        setPel(canvas.ps, 2, 2);
        setPel(canvas.ps, 3, 3);
        const bool drawn = pass == 0;
        // Only the 24 colour bits are compared, the top byte of a 32-bit pel is left out.
        EXPECT_EQ(canvas.pel(2, 2) & 0xFFFFFF, drawn ? 0xFF0000u : 0xFFFFFFu) << "pass " << pass;
        EXPECT_EQ(canvas.pel(3, 3) & 0xFFFFFF, drawn ? 0x00FFFFu : 0x000000u) << "pass " << pass;
    }
}

struct MixCase {
    LONG mix;
    ULONG result;
};

class MixTest : public GpiTest, public ::testing::WithParamInterface<MixCase> {};

// Destination 0xFF00F0 drawn over with 0x0F0FFF.
TEST_P(MixTest, CombinesColourWithDestination)
{
    Canvas canvas(24);
    // In RGB mode the mixes work on the colour values themselves, unlike the XOR of indexes above.
    // Byte by byte, FF 00 F0 XOR 0F 0F FF is F0 0F 0F.
    GpiCreateLogColorTable(canvas.ps, LCOL_RESET, LCOLF_RGB, 0, 0, nullptr);
    GpiSetColor(canvas.ps, 0xFF00F0);
    setPel(canvas.ps, 2, 2);
    GpiSetColor(canvas.ps, 0x0F0FFF);
    ASSERT_EQ(GpiSetMix(canvas.ps, GetParam().mix), TRUE);
    setPel(canvas.ps, 2, 2);
    EXPECT_EQ(canvas.pel(2, 2), GetParam().result);
}

// FM_LEAVEALONE and FM_INVERT ignore the drawing colour: one keeps the destination, the other
// turns FF00F0 into 00FF0F.
INSTANTIATE_TEST_SUITE_P(Modes, MixTest,
                         ::testing::Values(MixCase{FM_DEFAULT, 0x0F0FFF}, MixCase{FM_OVERPAINT, 0x0F0FFF},
                                           MixCase{FM_OR, 0xFF0FFF}, MixCase{FM_AND, 0x0F00F0},
                                           MixCase{FM_XOR, 0xF00F0F}, MixCase{FM_LEAVEALONE, 0xFF00F0},
                                           MixCase{FM_INVERT, 0x00FF0F}));

TEST_F(PelDrawingTest, UnknownMixIsRejected)
{
    EXPECT_EQ(GpiSetMix(canvas->ps, 3), FALSE);
    EXPECT_EQ(GpiSetMix(canvas->ps, 99), FALSE);
    // A rejected mix leaves the one in force unchanged.
    EXPECT_EQ(GpiQueryMix(canvas->ps), FM_DEFAULT);
}

TEST_F(PelDrawingTest, EraseClearsMonochromeToZeroBits)
{
    POINTL corner{9, 9};
    moveTo(canvas->ps, 0, 0);
    GpiBox(canvas->ps, DRO_FILL, &corner, 0, 0);
    ASSERT_EQ(canvas->setCount(), 100);
    EXPECT_EQ(GpiErase(canvas->ps), TRUE);
    // Monochrome erases to 0 even though white, the background of a colour bitmap, maps to a 1-bit
    // when drawn.
    EXPECT_EQ(canvas->setCount(), 0);
}

TEST_F(PelDrawingTest, EraseFillsColourBitmapWithBackground)
{
    Canvas colour(24);
    setPel(colour.ps, 1, 1);
    EXPECT_EQ(GpiErase(colour.ps), TRUE);
    for (POINTL p : {POINTL{0, 0}, POINTL{1, 1}, POINTL{9, 9}})
        EXPECT_EQ(colour.pel(p.x, p.y), 0xFFFFFFu);
}

TEST_F(PelDrawingTest, FillRectOverpaintsExclusiveRectangle)
{
    GpiSetMix(canvas->ps, FM_XOR);
    // Left 2, bottom 3, right 5, top 4, with right and top excluded: the pels (2, 3), (3, 3) and
    // (4, 3).
    RECTL rect{2, 3, 5, 4};
    EXPECT_EQ(gpiFillRect(canvas->ps, &rect, CLR_WHITE), TRUE);
    // The second fill would clear the pels again if the XOR mix applied, so the count of 3 shows
    // that the mix is ignored.
    EXPECT_EQ(gpiFillRect(canvas->ps, &rect, CLR_WHITE), TRUE);
    EXPECT_EQ(canvas->setCount(), 3);
    EXPECT_EQ(canvas->pel(4, 3), 1u);
    EXPECT_EQ(canvas->pel(5, 3), 0u);
    EXPECT_EQ(gpiFillRect(canvas->ps, &rect, 99), FALSE);
}

// A filled box overpaints exactly its pels in every format, across bytes
// and bands of eight columns, and leaves the others as they were: against
// pels set one by one in the same colour.
TEST_F(PelDrawingTest, FilledBoxOverpaintsItsPelsInEveryFormat)
{
    for (LONG bits : {1, 4, 8, 24, 32}) {
        Canvas box(bits, 21, 6);
        ASSERT_EQ(GpiSetColor(box.ps, CLR_BLUE), TRUE);
        // Scatters pels over even columns only, so (1, 0) stays untouched and gives the background
        // value.
        for (LONG x = 0; x < 21; x += 2)
            for (LONG y = x % 3; y < 6; y += 3)
                setPel(box.ps, x, y);
        const ULONG background = box.pel(1, 0);
        std::vector<ULONG> before;
        for (LONG y = 0; y < 6; ++y)
            for (LONG x = 0; x < 21; ++x)
                before.push_back(box.pel(x, y));
        ASSERT_EQ(GpiSetColor(box.ps, CLR_WHITE), TRUE);
        // Takes the raw value of white in this format from a pel outside the box. The snapshot was
        // made earlier, so its last entry has to be corrected to match.
        setPel(box.ps, 20, 5);
        const ULONG white = box.pel(20, 5);
        // If both values were equal, a box that drew nothing could pass.
        ASSERT_NE(white, background);
        before[5 * 21 + 20] = white;
        // Columns 3 to 17 cover part of the first band of eight, all of the second and two columns
        // of the third.
        POINTL corner{17, 4};
        moveTo(box.ps, 3, 1);
        ASSERT_EQ(GpiBox(box.ps, DRO_FILL, &corner, 0, 0), GPI_OK);
        for (LONG y = 0; y < 6; ++y)
            for (LONG x = 0; x < 21; ++x) {
                const bool inside = x >= 3 && x <= 17 && y >= 1 && y <= 4;
                ASSERT_EQ(box.pel(x, y), inside ? white : before[y * 21 + x]) << bits << " bits, " << x << "," << y;
            }
    }
}

TEST_F(PelDrawingTest, LogColorTableAddsIndexes)
{
    Canvas colour(24);
    LONG entries[] = {0x102030};
    EXPECT_EQ(GpiSetColor(colour.ps, 16), FALSE);
    ASSERT_EQ(GpiCreateLogColorTable(colour.ps, 0, LCOLF_CONSECRGB, 16, 1, entries), TRUE);
    ASSERT_EQ(GpiSetColor(colour.ps, 16), TRUE);
    setPel(colour.ps, 0, 0);
    EXPECT_EQ(colour.pel(0, 0), 0x102030u);

    // Here the array holds pairs of index and RGB value, and the count of 2 is the number of
    // LONGs, not of pairs.
    LONG pair[] = {CLR_RED, 0x00AA00};
    ASSERT_EQ(GpiCreateLogColorTable(colour.ps, 0, LCOLF_INDRGB, 0, 2, pair), TRUE);
    GpiSetColor(colour.ps, CLR_RED);
    setPel(colour.ps, 1, 0);
    EXPECT_EQ(colour.pel(1, 0), 0x00AA00u);

    ASSERT_EQ(GpiCreateLogColorTable(colour.ps, LCOL_RESET, LCOLF_CONSECRGB, 0, 0, nullptr), TRUE);
    EXPECT_EQ(GpiSetColor(colour.ps, 16), FALSE);
    // The colour is not set again: red is still current, since the rejected index 16 changed
    // nothing, and it is drawn with the standard value that the reset brought back.
    setPel(colour.ps, 2, 0);
    EXPECT_EQ(colour.pel(2, 0), 0xFF0000u);
    // After the reset index 16 is no longer defined, so an entry at 20 would leave undefined
    // indexes before it.
    EXPECT_EQ(GpiCreateLogColorTable(colour.ps, 0, LCOLF_CONSECRGB, 20, 1, entries), FALSE) << "gap in the table";
    EXPECT_EQ(GpiCreateLogColorTable(colour.ps, 0, 7, 0, 0, nullptr), FALSE);
}

TEST_F(PelDrawingTest, ColourValidityDependsOnMode)
{
    EXPECT_EQ(GpiSetColor(canvas->ps, 16), FALSE);
    EXPECT_EQ(GpiSetColor(canvas->ps, -4), FALSE);
    EXPECT_EQ(GpiQueryColor(canvas->ps), CLR_WHITE);
    GpiCreateLogColorTable(canvas->ps, LCOL_RESET, LCOLF_RGB, 0, 0, nullptr);
    // RGB mode accepts values up to 24 bits, and CLR_BLACK remains valid beside them.
    EXPECT_EQ(GpiSetColor(canvas->ps, 0xFFFFFF), TRUE);
    EXPECT_EQ(GpiSetColor(canvas->ps, 0x1000000), FALSE);
    EXPECT_EQ(GpiSetColor(canvas->ps, CLR_BLACK), TRUE);
}

TEST_F(PelDrawingTest, LineBundleQuerySetAndRestore)
{
    LINEBUNDLE saved{};
    // The result is a mask of the requested attributes that differ from their defaults, yet the
    // bundle is also filled for those that do not, as the mix shows.
    EXPECT_EQ(GpiQueryAttrs(canvas->ps, PRIM_LINE, LBB_COLOR | LBB_MIX_MODE, &saved),
              static_cast<LONG>(LBB_COLOR)) << "colour was set by the fixture";
    EXPECT_EQ(saved.lColor, CLR_WHITE);
    EXPECT_EQ(saved.usMixMode, FM_DEFAULT);

    LINEBUNDLE xorBlack{};
    xorBlack.lColor = CLR_BLACK;
    xorBlack.usMixMode = FM_XOR;
    ASSERT_EQ(GpiSetAttrs(canvas->ps, PRIM_LINE, LBB_COLOR | LBB_MIX_MODE, 0, &xorBlack), TRUE);
    EXPECT_EQ(GpiQueryColor(canvas->ps), CLR_BLACK);
    EXPECT_EQ(GpiQueryMix(canvas->ps), FM_XOR);
    LINEBUNDLE now{};
    EXPECT_EQ(GpiQueryAttrs(canvas->ps, PRIM_LINE, LBB_COLOR | LBB_MIX_MODE | LBB_WIDTH, &now),
              static_cast<LONG>(LBB_COLOR | LBB_MIX_MODE));
    EXPECT_EQ(now.fxWidth, LINEWIDTH_NORMAL);

    ASSERT_EQ(GpiSetAttrs(canvas->ps, PRIM_LINE, LBB_COLOR | LBB_MIX_MODE, 0, &saved), TRUE);
    EXPECT_EQ(GpiQueryColor(canvas->ps), CLR_WHITE);
    EXPECT_EQ(GpiQueryMix(canvas->ps), FM_DEFAULT);
    moveTo(canvas->ps, 0, 0);
    lineTo(canvas->ps, 0, 0);
    EXPECT_EQ(canvas->pel(0, 0), 1u) << "restored colour and mix draw";

    // The second mask names attributes to return to their defaults. Nothing is read from the
    // bundle then, so it may be null.
    ASSERT_EQ(GpiSetAttrs(canvas->ps, PRIM_LINE, 0, LBB_COLOR, nullptr), TRUE);
    // The result is 0 although the mix was set explicitly above: a value equal to the default
    // counts as default.
    EXPECT_EQ(GpiQueryAttrs(canvas->ps, PRIM_LINE, LBB_COLOR | LBB_BACK_COLOR | LBB_MIX_MODE | LBB_BACK_MIX_MODE | LBB_WIDTH |
                                                        LBB_GEOM_WIDTH | LBB_TYPE | LBB_END | LBB_JOIN, &now), 0);
}

TEST_F(PelDrawingTest, InvalidLineBundleChangesNothing)
{
    LINEBUNDLE bad{};
    bad.lColor = CLR_RED;
    bad.usMixMode = 77;
    // The colour is valid and only the mix is not, so the old colour afterwards shows that nothing
    // is applied unless the whole bundle is valid.
    EXPECT_EQ(GpiSetAttrs(canvas->ps, PRIM_LINE, LBB_COLOR | LBB_MIX_MODE, 0, &bad), FALSE);
    EXPECT_EQ(GpiQueryColor(canvas->ps), CLR_WHITE);
    EXPECT_EQ(GpiSetAttrs(canvas->ps, PRIM_LINE, LBB_COLOR, 0, nullptr), FALSE);
    EXPECT_EQ(GpiSetAttrs(canvas->ps, PRIM_LINE, 0x8000, 0, &bad), FALSE);
    EXPECT_EQ(GpiSetAttrs(canvas->ps, 2, LBB_COLOR, 0, &bad), FALSE);
    // Failure needs its own value, because 0 is a proper answer meaning that the attributes have
    // their defaults.
    EXPECT_EQ(GpiQueryAttrs(canvas->ps, 2, LBB_COLOR, &bad), GPI_ALTERROR);
    EXPECT_EQ(GpiQueryAttrs(canvas->ps, PRIM_LINE, LBB_COLOR, nullptr), GPI_ALTERROR);
}

} // namespace
