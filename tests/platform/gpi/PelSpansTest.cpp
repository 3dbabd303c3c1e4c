// Drawing runs of pels in one call: the same pels, colours and mixes as one
// GpiSetColor, GpiSetPel or GpiMove and GpiLine a span, the same clipping,
// and failure where the caller must fall back to one call at a time.
#include <climits>
#include <tuple>
#include <vector>

#include "GpiTestCanvas.h"

namespace {

constexpr LONG WIDTH = 24;
constexpr LONG HEIGHT = 12;

// Single pels and lines, colours given and kept, spans crossing or outside
// the edges, a line drawn from right to left, an invalid colour, a run of
// single pels in one colour with some outside the edges.
const std::vector<PELSPAN> spans = {
    {0, 0, 0, CLR_YELLOW},
    {3, 9, 0, PELSPAN_CURRENT_COLOR},
    {5, 5, 1, CLR_RED},
    {-4, 6, 2, PELSPAN_CURRENT_COLOR},
    {20, 30, 3, CLR_GREEN},
    {15, 8, 4, CLR_GREEN},
    {2, 2, 4, CLR_BLUE},
    {-3, -1, 5, CLR_PINK},
    {WIDTH, WIDTH + 3, 6, PELSPAN_CURRENT_COLOR},
    {1, 22, HEIGHT, CLR_CYAN},
    {1, 22, -1, CLR_CYAN},
    {0, WIDTH - 1, 7, 999},
    {INT_MIN, INT_MAX, 8, CLR_DARKRED},
    {4, 4, HEIGHT - 1, PELSPAN_CURRENT_COLOR},
    {10, 10, 10, PELSPAN_CURRENT_COLOR},
    {-2, -2, 10, PELSPAN_CURRENT_COLOR},
    {12, 12, 11, PELSPAN_CURRENT_COLOR},
    {WIDTH, WIDTH, 10, PELSPAN_CURRENT_COLOR},
    {13, 13, 10, CLR_DARKRED},
    {14, 14, HEIGHT, PELSPAN_CURRENT_COLOR},
    {15, 15, 10, CLR_RED},
    {6, 7, 9, CLR_DARKRED},
};

// The spans one call at a time: a colour, then the pel or the line.
void drawOneByOne(HPS ps, const std::vector<PELSPAN>& list)
{
    for (const PELSPAN& span : list) {
        if (span.colour != PELSPAN_CURRENT_COLOR)
            GpiSetColor(ps, span.colour);
        if (span.x0 == span.x1) {
            setPel(ps, span.x0, span.y);
            continue;
        }
        moveTo(ps, span.x0, span.y);
        lineTo(ps, span.x1, span.y);
    }
}

// Blue rows and a cyan block under the spans, so that every mix meets pels
// of more than one value.
void drawBackground(HPS ps)
{
    GpiSetColor(ps, CLR_CYAN);
    moveTo(ps, 2, 2);
    POINTL corner{14, 9};
    GpiBox(ps, DRO_FILL, &corner, 0, 0);
    GpiSetColor(ps, CLR_BLUE);
    for (LONG y : {0, 4, 8})
        for (LONG x = 0; x < WIDTH; ++x)
            setPel(ps, x, y);
    GpiSetColor(ps, CLR_NEUTRAL);
}

class PelSpansMixTest : public GpiTest, public ::testing::WithParamInterface<std::tuple<LONG, LONG>> {};

TEST_P(PelSpansMixTest, DrawsWhatOneCallASpanDraws)
{
    auto [bitCount, mix] = GetParam();
    Canvas bulk(bitCount, WIDTH, HEIGHT);
    Canvas single(bitCount, WIDTH, HEIGHT);
    for (Canvas* canvas : {&bulk, &single}) {
        drawBackground(canvas->ps);
        GpiSetMix(canvas->ps, mix);
        moveTo(canvas->ps, 3, 3);
    }
    ASSERT_EQ(GpiSetPelSpans(bulk.ps, spans.data(), static_cast<LONG>(spans.size())), GPI_OK);
    drawOneByOne(single.ps, spans);
    for (LONG y = 0; y < HEIGHT; ++y)
        for (LONG x = 0; x < WIDTH; ++x)
            ASSERT_EQ(bulk.pel(x, y), single.pel(x, y)) << x << "," << y;
    EXPECT_EQ(GpiQueryColor(bulk.ps), GpiQueryColor(single.ps)) << "the last colour stays current";
    POINTL position{};
    GpiQueryCurrentPosition(bulk.ps, &position);
    EXPECT_EQ(position.x, 3);
    EXPECT_EQ(position.y, 3) << "the current position stays";
}

INSTANTIATE_TEST_SUITE_P(FormatsAndMixes, PelSpansMixTest,
                         ::testing::Combine(::testing::Values(1, 4, 8, 24),
                                            ::testing::Values(FM_OVERPAINT, FM_XOR, FM_INVERT)));

class PelSpansTest : public GpiTest {};

TEST_F(PelSpansTest, FailsWithoutSomethingToDrawOnAndDrawsNothing)
{
    Canvas canvas(1);
    GpiSetColor(canvas.ps, CLR_WHITE);
    const PELSPAN two[] = {{0, 3, 1, PELSPAN_CURRENT_COLOR}, {5, 5, 5, PELSPAN_CURRENT_COLOR}};
    EXPECT_EQ(GpiSetPelSpans(canvas.ps, nullptr, 2), GPI_ERROR);
    EXPECT_EQ(GpiSetPelSpans(canvas.ps, two, -1), GPI_ERROR);
    EXPECT_EQ(GpiSetPelSpans(0x21FFFFFF, two, 2), GPI_ERROR) << "unknown presentation space";
    EXPECT_EQ(GpiSetPelSpans(canvas.ps, nullptr, 0), GPI_OK) << "no spans";
    GpiSetBitmap(canvas.ps, NULLHANDLE);
    EXPECT_EQ(GpiSetPelSpans(canvas.ps, two, 2), GPI_ERROR) << "no bitmap";
    GpiSetBitmap(canvas.ps, canvas.bitmap);
    EXPECT_EQ(canvas.setCount(), 0);
    EXPECT_EQ(GpiSetPelSpans(canvas.ps, two, 2), GPI_OK);
    EXPECT_EQ(canvas.setCount(), 5);
}

// An armed failure of any call fails the whole batch and is left for the
// calls one at a time that the caller falls back to.
TEST_F(PelSpansTest, ArmedFailureFailsTheSpansAndIsKept)
{
    Canvas canvas(1);
    GpiSetColor(canvas.ps, CLR_WHITE);
    const PELSPAN one[] = {{0, 0, 0, PELSPAN_CURRENT_COLOR}};
    FaultInjector::instance().failNext("GpiSetPel", 1, 1);
    EXPECT_EQ(GpiSetPelSpans(canvas.ps, one, 1), GPI_ERROR);
    EXPECT_EQ(canvas.setCount(), 0);
    EXPECT_EQ(FaultInjector::instance().pending("GpiSetPel"), 1);
    EXPECT_EQ(setPel(canvas.ps, 0, 0), GPI_OK);
    EXPECT_EQ(setPel(canvas.ps, 0, 1), GPI_ERROR) << "the second pel fails as armed";
}

} // namespace
