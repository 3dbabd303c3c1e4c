// Drawing, reading, transferring and creating objects from several threads
// at once; meant to run under ThreadSanitizer as well.
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "GpiTestCanvas.h"
#include "platform/gpi/Surface.h"

namespace {

constexpr LONG SIDE = 64;

LONG countBits(const std::vector<BYTE>& bits)
{
    LONG count = 0;
    for (BYTE b : bits)
        for (; b; b &= static_cast<BYTE>(b - 1))
            ++count;
    return count;
}

// One thread sets every pel in turn while another reads the bits through
// the same presentation space and the pels directly: every read sees a
// whole number of pels, never fewer than the read before.
TEST_F(GpiTest, ReadingBitsWhileAnotherThreadSetsPels)
{
    Canvas canvas(1, SIDE, SIDE);
    GpiSetColor(canvas.ps, CLR_WHITE);
    std::atomic<bool> finished{false};
    std::thread writer([&] {
        for (LONG y = 0; y < SIDE; ++y)
            for (LONG x = 0; x < SIDE; ++x)
                setPel(canvas.ps, x, y);
        finished = true;
    });

    BitmapInfo info(1);
    std::vector<BYTE> bits(static_cast<size_t>(SIDE) * SIDE / 8);
    LONG previous = 0;
    bool done = false;
    while (!done) {
        done = finished.load();
        ASSERT_EQ(GpiQueryBitmapBits(canvas.ps, 0, SIDE, bits.data(), &info.info), SIDE);
        LONG count = countBits(bits);
        EXPECT_GE(count, previous);
        previous = count;
        canvas.pel(SIDE - 1, SIDE - 1);
    }
    writer.join();
    EXPECT_EQ(previous, SIDE * SIDE);
}

// Two threads copy between the same two bitmaps in opposite directions.
TEST_F(GpiTest, CrossedTransfersDoNotDeadlock)
{
    Canvas a(1, SIDE, SIDE), b(24, SIDE, SIDE);
    POINTL points[] = {{0, 0}, {SIDE, SIDE}, {0, 0}};
    auto copy = [&](HPS target, HPS source, HBITMAP sourceBitmap) {
        for (int i = 0; i < 50; ++i) {
            EXPECT_EQ(GpiBitBlt(target, source, 3, points, ROP_NOTSRCCOPY, BBO_IGNORE), GPI_OK);
            EXPECT_EQ(GpiWCBitBlt(target, sourceBitmap, 3, points, ROP_SRCCOPY, BBO_IGNORE), GPI_OK);
        }
    };
    std::thread forth(copy, a.ps, b.ps, b.bitmap);
    std::thread back(copy, b.ps, a.ps, a.bitmap);
    forth.join();
    back.join();
}

// Threads create and destroy whole canvases while another keeps drawing on
// its own; nothing is left behind.
TEST_F(GpiTest, CreatingAndDestroyingWhileDrawing)
{
    Canvas steady(1);
    GpiSetColor(steady.ps, CLR_WHITE);
    std::atomic<bool> stop{false};
    std::thread drawer([&] {
        while (!stop.load()) {
            EXPECT_EQ(setPel(steady.ps, 3, 3), GPI_OK);
            EXPECT_EQ(GpiErase(steady.ps), TRUE);
        }
    });
    std::vector<std::thread> churners;
    for (int t = 0; t < 3; ++t)
        churners.emplace_back([] {
            for (int i = 0; i < 100; ++i) {
                Canvas temporary(i % 2 ? 1 : 24, 8, 8);
                EXPECT_EQ(setPel(temporary.ps, 1, 1), GPI_OK);
            }
        });
    for (std::thread& t : churners)
        t.join();
    stop = true;
    drawer.join();
}

// Several threads draw on one window surface while another resizes and
// copies it and the listener counts reports.
TEST_F(GpiTest, SurfaceSharedByDrawingThreads)
{
    auto surface = std::make_shared<Surface>(SIDE, SIDE);
    std::atomic<int> reports{0};
    surface->setDirtyListener([&](const RECTL&) { ++reports; });
    HDC dc = gpiOpenSurfaceDC(surface);
    std::vector<std::thread> drawers;
    for (LONG t = 0; t < 3; ++t)
        drawers.emplace_back([&, t] {
            HPS ps = GpiCreatePS(0, dc, nullptr, PU_PELS | GPIA_ASSOC);
            GpiSetColor(ps, CLR_RED);
            for (LONG x = 0; x < SIDE; ++x) {
                moveTo(ps, x, 0);
                lineTo(ps, x, t);
            }
            GpiDestroyPS(ps);
        });
    std::thread resizer([&] {
        for (LONG i = 0; i < 20; ++i) {
            surface->resize(SIDE + i % 2, SIDE);
            LONG cx = 0, cy = 0;
            surface->snapshot(&cx, &cy);
        }
    });
    for (std::thread& t : drawers)
        t.join();
    resizer.join();
    DevCloseDC(dc);
    EXPECT_EQ(reports.load(), 3 * SIDE);
    EXPECT_EQ(surface->pel(0, 0), 0xFF0000u);
}

} // namespace
