// Where the scan's drawing goes: every call kept and drawn in the order the
// scan made it, over several batches, on the bitmap and, drawn live, on the
// window shifted by its scroll positions; a flush draws all of it.
#include "calc/mandelbrot/MandelbrotSurfaces.h"

#include "platform/gpi/GpiApi.h"
#include "platform/gpi/GpiTestCanvas.h"
#include "plot/PlotView.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr LONG kSide = 48;

// A memory presentation space with an 8-bit bitmap of side × side pels,
// whose pels read 0 outside it.
class Surface : public Canvas {
public:
    explicit Surface(LONG side = kSide) : Canvas(8, side, side), side_(side) {}

    ULONG pel(LONG x, LONG y) const { return x >= 0 && y >= 0 && x < side_ && y < side_ ? Canvas::pel(x, y) : 0; }

private:
    LONG side_;
};

// One call of the scan's drawing.
struct Call {
    enum Kind { Colour, Pel, Line } kind;
    std::int32_t a;
    std::int32_t b;
    std::int32_t c;
};

// Enough calls for several batches: colours changing now and then, pels
// and lines over one another, so that a call out of order shows.
std::vector<Call> scanCalls()
{
    std::vector<Call> calls;
    std::uint32_t state = 12345;
    auto next = [&state](std::uint32_t range) {
        state = state * 1103515245u + 12345u;
        return static_cast<std::int32_t>((state >> 8) % range);
    };
    while (calls.size() < 3 * MandelbrotSurfaces::kBatch + 123) {
        if (next(5) == 0)
            calls.push_back({Call::Colour, next(16), 0, 0});
        const std::int32_t x = next(kSide);
        const std::int32_t y = next(kSide);
        if (next(4) == 0)
            calls.push_back({Call::Line, x, x + next(12), y});
        else
            calls.push_back({Call::Pel, x, y, 0});
    }
    return calls;
}

void play(MandelbrotSurfaces& surfaces, const std::vector<Call>& calls, std::size_t from, std::size_t to)
{
    for (std::size_t i = from; i < to; ++i) {
        const Call& call = calls[i];
        switch (call.kind) {
        case Call::Colour:
            surfaces.setColour(call.a);
            break;
        case Call::Pel:
            surfaces.setPel(call.a, call.b);
            break;
        case Call::Line:
            surfaces.horizontalLine(call.a, call.b, call.c);
            break;
        }
    }
}

// The calls one by one, straight on the presentation space.
void drawDirectly(HPS ps, const std::vector<Call>& calls, std::size_t to)
{
    for (std::size_t i = 0; i < to; ++i) {
        const Call& call = calls[i];
        if (call.kind == Call::Colour) {
            GpiSetColor(ps, call.a);
            continue;
        }
        POINTL from{call.a, call.kind == Call::Pel ? call.b : call.c};
        if (call.kind == Call::Pel) {
            GpiSetPel(ps, &from);
            continue;
        }
        POINTL end{call.b, call.c};
        GpiMove(ps, &from);
        GpiLine(ps, &end);
    }
}

// Every pel of `drawn` (kSide × kSide) equals the reference's, shifted by
// (dx, dy).
void expectSamePels(const Surface& drawn, const Surface& reference, LONG dx, LONG dy, const std::string& name)
{
    int differing = 0;
    for (LONG y = 0; y < kSide; ++y)
        for (LONG x = 0; x < kSide; ++x)
            differing += drawn.pel(x, y) != reference.pel(x + dx, y + dy) ? 1 : 0;
    EXPECT_EQ(differing, 0) << name;
}

TEST(MandelbrotSurfaces, EveryCallInOrderOnEachSurface)
{
    const std::vector<Call> calls = scanCalls();
    // A flush in the middle of a batch: what was kept before it is drawn
    // when it returns.
    const std::size_t middle = MandelbrotSurfaces::kBatch + 1000;
    struct Case {
        LiveDrawing live;
        const char* name;
    };
    const Case cases[] = {{LiveDrawing::On, "live"}, {LiveDrawing::Off, "bitmap only"}};
    // Larger than the surfaces, so that the window's pels shifted in from
    // beyond the picture's edge are there too.
    constexpr LONG kReference = kSide + 16;
    Surface halfway(kReference);
    drawDirectly(halfway.ps, calls, middle);
    Surface whole(kReference);
    drawDirectly(whole.ps, calls, calls.size());
    for (const Case& c : cases) {
        Surface bitmap;
        Surface window;
        PlotView view;
        view.presentationSpace = window.ps;
        view.horzPos = 3;
        view.vertPos = 2;
        MandelbrotJob job;
        job.view = &view;
        job.drawWhileComputing = c.live;
        {
            MandelbrotSurfaces surfaces(bitmap.ps, job);
            play(surfaces, calls, 0, middle);
            surfaces.flush();
            expectSamePels(bitmap, halfway, 0, 0, std::string(c.name) + ": bitmap at the flush");
            play(surfaces, calls, middle, calls.size());
        }
        expectSamePels(bitmap, whole, 0, 0, std::string(c.name) + ": bitmap");
        if (c.live == LiveDrawing::On) {
            expectSamePels(window, whole, 3, 2, std::string(c.name) + ": window");
        } else {
            Surface blank;
            expectSamePels(window, blank, 0, 0, std::string(c.name) + ": window untouched");
        }
    }
}

} // namespace
