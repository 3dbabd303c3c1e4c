// Setting the flagged pels of a column in one call: the same pels, colours
// and mixes as one GpiSetPel a pel, the same clipping, and failure where
// the caller must fall back to single pels.
#include <climits>
#include <cstdint>
#include <tuple>
#include <vector>

#include "GpiTestCanvas.h"

namespace {

constexpr LONG WIDTH = 10;
constexpr LONG HEIGHT = 200;

// 215 rows: single flags and runs, a flag that is not 1, a block of 64
// clear rows (64 to 127) and flags above the top row, which are clipped.
std::vector<BYTE> columnFlags()
{
    std::vector<BYTE> flags(215, 0);
    for (LONG row : {0, 1, 5, 7, 16, 19, 21, 22, 130, 131, 150, 191, 199, 200, 214})
        flags[static_cast<size_t>(row)] = row == 5 ? 0x80 : 1;
    for (LONG row = 40; row < 64; ++row)
        flags[static_cast<size_t>(row)] = 1;
    return flags;
}

// Cyan over the rows 3 to 150 and a few blue rows, so that every mix meets
// pels of more than one value.
void drawBackground(HPS ps)
{
    GpiSetColor(ps, CLR_CYAN);
    moveTo(ps, 0, 3);
    POINTL corner{WIDTH - 1, 150};
    GpiBox(ps, DRO_FILL, &corner, 0, 0);
    GpiSetColor(ps, CLR_BLUE);
    for (LONG y : {0, 7, 19, 50, 130, 199})
        for (LONG x = 0; x < WIDTH; ++x)
            setPel(ps, x, y);
}

// Every pel of two canvases of the same size is the same.
void expectSamePels(const Canvas& drawn, const Canvas& reference)
{
    for (LONG y = 0; y < HEIGHT; ++y)
        for (LONG col = 0; col < WIDTH; ++col)
            ASSERT_EQ(drawn.pel(col, y), reference.pel(col, y)) << col << "," << y;
}

class PelColumnMixTest : public GpiTest, public ::testing::WithParamInterface<std::tuple<LONG, LONG>> {};

TEST_P(PelColumnMixTest, DrawsWhatOnePelPerCallDraws)
{
    auto [bitCount, mix] = GetParam();
    const std::vector<BYTE> flags = columnFlags();
    for (LONG x : {0, 3, 7, 8, WIDTH - 1}) {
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
        expectSamePels(bulk, single);
    }
}

INSTANTIATE_TEST_SUITE_P(FormatsAndMixes, PelColumnMixTest,
                         ::testing::Combine(::testing::Values(1, 4, 8, 24, 32),
                                            ::testing::Values(FM_OVERPAINT, FM_OR, FM_AND, FM_XOR, FM_LEAVEALONE,
                                                              FM_INVERT)));

class PelColumnTest : public GpiTest {};

// A span of rows starting anywhere, inside, across the edges of and
// outside the picture, in the banded and in a row format: the flagged rows
// inside the picture are drawn, with runs of 64 flagged and 64 clear rows
// that do not line up with the picture's rows.
TEST_F(PelColumnTest, SpanDrawsItsFlaggedRowsFromItsBottom)
{
    const struct {
        LONG bottom;
        LONG count;
    } spans[] = {{0, HEIGHT}, {70, 100}, {-30, 100}, {150, 100}, {-100, 50}, {HEIGHT, 10},
                 {INT_MAX - 5, 10}, {INT_MIN, 10}, {5, 1}};
    for (LONG bitCount : {1, 24}) {
        for (const auto& span : spans) {
            SCOPED_TRACE(::testing::Message() << bitCount << " bits, rows from " << span.bottom << ", " << span.count);
            // Exactly COUNT bytes, so that a read outside the span is caught.
            std::vector<BYTE> flags(static_cast<size_t>(span.count));
            for (LONG i = 0; i < span.count; ++i)
                flags[static_cast<size_t>(i)] = (i / 64) % 2 == 0 && i % 3 != 1 ? 1 : 0;
            Canvas bulk(bitCount, WIDTH, HEIGHT);
            Canvas single(bitCount, WIDTH, HEIGHT);
            for (Canvas* canvas : {&bulk, &single}) {
                drawBackground(canvas->ps);
                GpiSetColor(canvas->ps, CLR_YELLOW);
                GpiSetMix(canvas->ps, FM_XOR);
            }
            ASSERT_EQ(GpiSetPelColumnSpan(bulk.ps, 9, span.bottom, flags.data(), span.count), GPI_OK);
            for (LONG i = 0; i < span.count; ++i)
                if (flags[static_cast<size_t>(i)])
                    setPel(single.ps, 9, static_cast<LONG>(std::int64_t{span.bottom} + i));
            expectSamePels(bulk, single);
        }
    }
}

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
    EXPECT_EQ(GpiSetPelColumnSpan(canvas.ps, 0, 1, nullptr, 2), GPI_ERROR);
    EXPECT_EQ(GpiSetPelColumnSpan(canvas.ps, 0, 1, flags, -1), GPI_ERROR);
    EXPECT_EQ(GpiSetPelColumnSpan(canvas.ps, 0, 1, nullptr, 0), GPI_OK) << "no rows";
    GpiSetBitmap(canvas.ps, NULLHANDLE);
    EXPECT_EQ(GpiSetPelColumn(canvas.ps, 0, flags, 2), GPI_ERROR) << "no bitmap";
    EXPECT_EQ(GpiSetPelColumnSpan(canvas.ps, 0, 1, flags, 2), GPI_ERROR) << "no bitmap";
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
    EXPECT_EQ(GpiSetPelColumnSpan(canvas.ps, 4, 0, flags, 3), GPI_ERROR);
    EXPECT_EQ(canvas.setCount(), 0);
    EXPECT_EQ(FaultInjector::instance().pending("GpiSetPel"), 1);
    EXPECT_EQ(setPel(canvas.ps, 4, 0), GPI_OK);
    EXPECT_EQ(setPel(canvas.ps, 4, 1), GPI_OK);
    EXPECT_EQ(setPel(canvas.ps, 4, 2), GPI_ERROR) << "the third pel fails as armed";
}

} // namespace
