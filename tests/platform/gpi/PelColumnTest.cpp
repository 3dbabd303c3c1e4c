// Setting the flagged pels of a column in one call: the same pels, colours
// and mixes as one GpiSetPel a pel, the same clipping, and failure where
// the caller must fall back to single pels.
#include <climits>
#include <tuple>
#include <vector>

#include "GpiTestCanvas.h"

namespace {

constexpr LONG WIDTH = 10;
constexpr LONG HEIGHT = 20;

// 23 rows: a run of eight clear rows (8 to 15) and flags above the top
// row, which are clipped.
std::vector<BYTE> columnFlags()
{
    std::vector<BYTE> flags(23, 0);
    for (LONG row : {0, 1, 5, 7, 16, 19, 21, 22})
        flags[static_cast<size_t>(row)] = row == 5 ? 0x80 : 1;
    return flags;
}

// Cyan over the rows 3 to 12 and a few blue pels, so that every mix meets
// pels of more than one value.
void drawBackground(HPS ps)
{
    GpiSetColor(ps, CLR_CYAN);
    moveTo(ps, 0, 3);
    POINTL corner{WIDTH - 1, 12};
    GpiBox(ps, DRO_FILL, &corner, 0, 0);
    GpiSetColor(ps, CLR_BLUE);
    for (LONG y : {0, 7, 19})
        for (LONG x = 0; x < WIDTH; ++x)
            setPel(ps, x, y);
}

class PelColumnMixTest : public GpiTest, public ::testing::WithParamInterface<std::tuple<LONG, LONG>> {};

TEST_P(PelColumnMixTest, DrawsWhatOnePelPerCallDraws)
{
    auto [bitCount, mix] = GetParam();
    const std::vector<BYTE> flags = columnFlags();
    for (LONG x : {0, 3, WIDTH - 1}) {
        SCOPED_TRACE(x);
        Canvas bulk(bitCount, WIDTH, HEIGHT);
        Canvas single(bitCount, WIDTH, HEIGHT);
        for (Canvas* canvas : {&bulk, &single}) {
            drawBackground(canvas->ps);
            GpiSetColor(canvas->ps, CLR_YELLOW);
            GpiSetMix(canvas->ps, mix);
        }
        ASSERT_EQ(GpiSetPelColumn(bulk.ps, x, flags.data(), static_cast<LONG>(flags.size())), GPI_OK);
        for (LONG y = 0; y < static_cast<LONG>(flags.size()); ++y)
            if (flags[static_cast<size_t>(y)])
                setPel(single.ps, x, y);
        for (LONG y = 0; y < HEIGHT; ++y)
            for (LONG col = 0; col < WIDTH; ++col)
                ASSERT_EQ(bulk.pel(col, y), single.pel(col, y)) << col << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(FormatsAndMixes, PelColumnMixTest,
                         ::testing::Combine(::testing::Values(1, 4, 8, 24, 32),
                                            ::testing::Values(FM_OVERPAINT, FM_OR, FM_AND, FM_XOR, FM_LEAVEALONE,
                                                              FM_INVERT)));

class PelColumnTest : public GpiTest {};

TEST_F(PelColumnTest, SetsTheFlaggedRowsOfOneColumn)
{
    Canvas canvas(1, 4, 4);
    GpiSetColor(canvas.ps, CLR_WHITE);
    const BYTE flags[] = {1, 0, 2, 1};
    ASSERT_EQ(GpiSetPelColumn(canvas.ps, 2, flags, 4), GPI_OK);
    EXPECT_EQ(canvas.picture(), (std::vector<std::string>{"..#.", "..#.", "....", "..#."}));
}

TEST_F(PelColumnTest, ColumnsOutsideAreClippedWithoutTrace)
{
    Canvas canvas(1, WIDTH, HEIGHT);
    GpiSetColor(canvas.ps, CLR_WHITE);
    const std::vector<BYTE> flags(HEIGHT, 1);
    for (LONG x : {-1, WIDTH, INT_MIN, INT_MAX})
        EXPECT_EQ(GpiSetPelColumn(canvas.ps, x, flags.data(), HEIGHT), GPI_OK) << x;
    EXPECT_EQ(GpiSetPelColumn(canvas.ps, 0, nullptr, 0), GPI_OK) << "no rows";
    EXPECT_EQ(canvas.setCount(), 0);
}

TEST_F(PelColumnTest, FailsWithoutSomethingToDrawOn)
{
    Canvas canvas(1);
    const BYTE flags[] = {1, 1};
    EXPECT_EQ(GpiSetPelColumn(canvas.ps, 0, nullptr, 2), GPI_ERROR);
    EXPECT_EQ(GpiSetPelColumn(canvas.ps, 0, flags, -1), GPI_ERROR);
    EXPECT_EQ(GpiSetPelColumn(0x21FFFFFF, 0, flags, 2), GPI_ERROR) << "unknown presentation space";
    GpiSetBitmap(canvas.ps, NULLHANDLE);
    EXPECT_EQ(GpiSetPelColumn(canvas.ps, 0, flags, 2), GPI_ERROR) << "no bitmap";
    GpiSetBitmap(canvas.ps, canvas.bitmap);
    EXPECT_EQ(canvas.setCount(), 0);
}

// An armed failure of a single pel is left for the per-pel route that the
// caller falls back to.
TEST_F(PelColumnTest, ArmedPelFailureFailsTheColumnAndIsKept)
{
    Canvas canvas(1);
    GpiSetColor(canvas.ps, CLR_WHITE);
    const BYTE flags[] = {1, 1, 1};
    FaultInjector::instance().failNext("GpiSetPel", 1, 2);
    EXPECT_EQ(GpiSetPelColumn(canvas.ps, 4, flags, 3), GPI_ERROR);
    EXPECT_EQ(canvas.setCount(), 0);
    EXPECT_EQ(FaultInjector::instance().pending("GpiSetPel"), 1);
    EXPECT_EQ(setPel(canvas.ps, 4, 0), GPI_OK);
    EXPECT_EQ(setPel(canvas.ps, 4, 1), GPI_OK);
    EXPECT_EQ(setPel(canvas.ps, 4, 2), GPI_ERROR) << "the third pel fails as armed";
}

} // namespace
