// Window surfaces: content, resizing, drawing through a surface device
// context, dirty rectangles and the process-wide critical section.
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "GpiTestCanvas.h"
#include "platform/dos/CriticalSection.h"
#include "platform/gpi/Surface.h"

namespace {

// Checks a window surface first on its own and then as the target of a presentation space. The
// fixture links surface, device context and presentation space, so a drawing call passes down to
// the surface's pels and then out to the dirty listener. The listener collects rectangles, and
// takeDirty() hands them over and empties the list, so each check covers the drawing since the
// previous one. White, the value named here, is what new, uncovered and erased pels hold.
constexpr ULONG WHITE = 0xFFFFFF;

TEST(SurfaceContentTest, StartsWhiteAndSnapshotsBottomUp)
{
    Surface surface(3, 2);
    EXPECT_EQ(surface.width(), 3);
    EXPECT_EQ(surface.height(), 2);
    surface.setPel(2, 0, 0x112233);
    surface.setPel(0, 1, 0x445566);
    // Lies one past the end of row 0 and must be dropped. Stored at y * width + x it would land on
    // 0,1 and replace 0x445566 in the snapshot.
    surface.setPel(3, 0, 0);
    LONG cx = 0, cy = 0;
    std::vector<ULONG> pels = surface.snapshot(&cx, &cy);
    EXPECT_EQ(cx, 3);
    EXPECT_EQ(cy, 2);
    EXPECT_EQ(pels, (std::vector<ULONG>{WHITE, WHITE, 0x112233, 0x445566, WHITE, WHITE}));
    EXPECT_EQ(surface.pel(3, 0), Surface::NO_PEL);
}

TEST(SurfaceContentTest, ResizeKeepsLowerLeftContent)
{
    Surface surface(3, 3);
    surface.setPel(0, 0, 1);
    surface.setPel(2, 2, 2);
    surface.setPel(1, 0, 3);
    // Narrower and taller at once: column 2 is lost, and row 3 appears in white.
    surface.resize(2, 4);
    EXPECT_EQ(surface.pel(0, 0), 1u);
    EXPECT_EQ(surface.pel(1, 0), 3u);
    EXPECT_EQ(surface.pel(1, 3), WHITE);
    EXPECT_EQ(surface.pel(2, 2), Surface::NO_PEL);
    // Position 2,2 exists again, but its old value 2 was discarded when the width shrank.
    surface.resize(4, 4);
    EXPECT_EQ(surface.pel(2, 2), WHITE) << "cut-off content does not come back";
    EXPECT_EQ(surface.pel(0, 0), 1u);
}

// Each test gets a 10 x 10 surface with its own device context and presentation space, and the
// dirty rectangles reported since the last takeDirty().
class SurfaceDrawingTest : public GpiTest {
protected:
    void SetUp() override
    {
        GpiTest::SetUp();
        surface = std::make_shared<Surface>(10, 10);
        surface->setDirtyListener([this](const RECTL& rect) {
            // One test draws from another thread, so the list is guarded here and in takeDirty().
            std::lock_guard<std::mutex> guard(dirtyMutex);
            dirty.push_back(rect);
        });
        dc = gpiOpenSurfaceDC(surface);
        // GPIA_ASSOC ties the space to the device context at creation, so the context has to be
        // opened first.
        ps = GpiCreatePS(0, dc, nullptr, PU_PELS | GPIA_ASSOC);
    }

    void TearDown() override
    {
        // Taken down in reverse order of creation, the space before the context it draws through.
        GpiDestroyPS(ps);
        DevCloseDC(dc);
        GpiTest::TearDown();
    }

    std::vector<RECTL> takeDirty()
    {
        std::lock_guard<std::mutex> guard(dirtyMutex);
        // Returns the collected rectangles and leaves an empty list in one step under the lock.
        return std::exchange(dirty, {});
    }

    // Left and bottom are inclusive, right and top exclusive.
    static void expectRect(const RECTL& r, LONG left, LONG bottom, LONG right, LONG top)
    {
        EXPECT_EQ(r.xLeft, left);
        EXPECT_EQ(r.yBottom, bottom);
        EXPECT_EQ(r.xRight, right);
        EXPECT_EQ(r.yTop, top);
    }

    std::shared_ptr<Surface> surface;
    HDC dc = NULLHANDLE;
    HPS ps = NULLHANDLE;
    std::mutex dirtyMutex;
    std::vector<RECTL> dirty;
};

TEST_F(SurfaceDrawingTest, DrawsInWindowCoordinatesAndReportsDirtyRectangle)
{
    GpiSetColor(ps, CLR_RED);
    moveTo(ps, 2, 7);
    ASSERT_EQ(lineTo(ps, 5, 3), GPI_OK);
    EXPECT_EQ(surface->pel(2, 7), 0xFF0000u);
    EXPECT_EQ(surface->pel(5, 3), 0xFF0000u);
    EXPECT_EQ(queryPel(ps, 5, 3), 0xFF0000);
    EXPECT_EQ(surface->pel(0, 0), WHITE);
    std::vector<RECTL> rects = takeDirty();
    ASSERT_EQ(rects.size(), 1u);
    // The line covers x 2 to 5 and y 3 to 7, so the exclusive sides are 6 and 8. It was drawn
    // downwards, yet the rectangle has bottom below top.
    expectRect(rects[0], 2, 3, 6, 8);
}

TEST_F(SurfaceDrawingTest, ClippedDrawingReportsNothing)
{
    GpiSetColor(ps, CLR_RED);
    // Clipped drawing succeeds but changes no pel, so there is nothing to report.
    EXPECT_EQ(setPel(ps, 10, 3), GPI_OK);
    moveTo(ps, -5, -1);
    lineTo(ps, 20, -1);
    EXPECT_TRUE(takeDirty().empty());
    moveTo(ps, -5, 0);
    lineTo(ps, 20, 0);
    std::vector<RECTL> rects = takeDirty();
    ASSERT_EQ(rects.size(), 1u);
    // The line from -5 to 20 is reported as clipped, 0 to 10, on the single row 0.
    expectRect(rects[0], 0, 0, 10, 1);
}

TEST_F(SurfaceDrawingTest, PelColumnReportsTheRowsItDrew)
{
    GpiSetColor(ps, CLR_RED);
    // The index is the row: 2, 4, 5 and 12 are flagged, and 12 lies above the surface. The
    // rectangle therefore ends at 6 and includes row 3, which stays white.
    const BYTE flags[] = {0, 0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 1};
    ASSERT_EQ(GpiSetPelColumn(ps, 6, flags, 13), GPI_OK);
    EXPECT_EQ(surface->pel(6, 2), 0xFF0000u);
    EXPECT_EQ(surface->pel(6, 5), 0xFF0000u);
    EXPECT_EQ(surface->pel(6, 3), WHITE);
    std::vector<RECTL> rects = takeDirty();
    ASSERT_EQ(rects.size(), 1u);
    expectRect(rects[0], 6, 2, 7, 6);
    const BYTE none[] = {0, 0, 0};
    ASSERT_EQ(GpiSetPelColumn(ps, 6, none, 3), GPI_OK);
    EXPECT_TRUE(takeDirty().empty());
    const BYTE span[] = {0, 1, 1};
    // Flags start at row 4 here, so entries 1 and 2 draw rows 5 and 6.
    ASSERT_EQ(GpiSetPelColumnSpan(ps, 3, 4, span, 3), GPI_OK);
    EXPECT_EQ(surface->pel(3, 5), 0xFF0000u);
    EXPECT_EQ(surface->pel(3, 4), WHITE);
    rects = takeDirty();
    ASSERT_EQ(rects.size(), 1u);
    expectRect(rects[0], 3, 5, 4, 7);
}

TEST_F(SurfaceDrawingTest, EraseAndFillAndBitmapsReachTheSurface)
{
    RECTL rect{1, 1, 3, 2};
    ASSERT_EQ(gpiFillRect(ps, &rect, CLR_BLUE), TRUE);
    EXPECT_EQ(surface->pel(2, 1), 0x0000FFu);
    // Two pels, the first set and the second clear: the set one is drawn in the first colour
    // passed, green, and the clear one in the second, yellow.
    Canvas mono(1, 2, 1);
    GpiSetColor(mono.ps, CLR_WHITE);
    setPel(mono.ps, 0, 0);
    POINTL dest{8, 8};
    ASSERT_EQ(gpiDrawBitmap(ps, mono.bitmap, nullptr, &dest, CLR_GREEN, CLR_YELLOW, DBM_NORMAL), TRUE);
    EXPECT_EQ(surface->pel(8, 8), 0x00FF00u);
    EXPECT_EQ(surface->pel(9, 8), 0xFFFF00u);
    // Drops the rectangles of the fill and the bitmap, so that the erase is checked alone.
    takeDirty();
    ASSERT_EQ(GpiErase(ps), TRUE);
    EXPECT_EQ(surface->pel(2, 1), WHITE);
    std::vector<RECTL> rects = takeDirty();
    ASSERT_EQ(rects.size(), 1u);
    expectRect(rects[0], 0, 0, 10, 10);
}

TEST_F(SurfaceDrawingTest, BitBltBetweenSurfaceAndBitmap)
{
    GpiSetColor(ps, CLR_DARKBLUE);
    setPel(ps, 4, 4);
    Canvas colour(24);
    // Target lower left, target upper right (exclusive), then source lower left: surface pel 4,4
    // goes to 0,0 and 5,5 to 1,1.
    POINTL points[] = {{0, 0}, {2, 2}, {4, 4}};
    ASSERT_EQ(GpiBitBlt(colour.ps, ps, 3, points, ROP_SRCCOPY, BBO_IGNORE), GPI_OK);
    EXPECT_EQ(colour.pel(0, 0), 0x000080u);
    EXPECT_EQ(colour.pel(1, 1), WHITE);
    POINTL back[] = {{6, 6}, {7, 7}, {0, 0}};
    ASSERT_EQ(GpiBitBlt(ps, colour.ps, 3, back, ROP_NOTSRCCOPY, BBO_IGNORE), GPI_OK);
    // One pel comes back inverted: 0x000080 becomes 0xFFFF7F.
    EXPECT_EQ(surface->pel(6, 6), 0xFFFF7Fu);
}

TEST_F(SurfaceDrawingTest, DrawingFollowsResize)
{
    // The presentation space already exists, so its clipping has to follow the surface's present
    // size, not the size at creation.
    surface->resize(4, 4);
    GpiSetColor(ps, CLR_RED);
    EXPECT_EQ(setPel(ps, 5, 5), GPI_OK);
    EXPECT_EQ(queryPel(ps, 5, 5), CLR_ERROR);
    surface->resize(6, 6);
    EXPECT_EQ(setPel(ps, 5, 5), GPI_OK);
    EXPECT_EQ(surface->pel(5, 5), 0xFF0000u);
}

TEST_F(SurfaceDrawingTest, SurfaceSpacesTakeNoBitmapAndStopWhenClosed)
{
    Canvas mono;
    // A bitmap can be selected into one space at a time. Releasing it first means the error below
    // comes from the surface space, not from the bitmap being in use.
    GpiSetBitmap(mono.ps, NULLHANDLE);
    EXPECT_EQ(GpiSetBitmap(ps, mono.bitmap), HBM_ERROR);
    GpiSetBitmap(mono.ps, mono.bitmap);
    EXPECT_EQ(gpiOpenSurfaceDC(nullptr), NULLHANDLE);
    ASSERT_EQ(DevCloseDC(dc), DEV_OK);
    // Cleared so that TearDown() does not close the same handle again.
    dc = NULLHANDLE;
    EXPECT_EQ(setPel(ps, 1, 1), GPI_ERROR);
    EXPECT_EQ(surface->pel(1, 1), WHITE);
}

// The listener may read the surface and the presentation space: both are
// unlocked by the time it is called.
TEST_F(SurfaceDrawingTest, ListenerRunsOutsideTheLocks)
{
    std::vector<ULONG> seen;
    // Replaces the fixture's listener and reads the new pel both directly and through the space
    // while the drawing call is still under way.
    surface->setDirtyListener([&](const RECTL& rect) {
        seen.push_back(surface->pel(rect.xLeft, rect.yBottom));
        seen.push_back(static_cast<ULONG>(queryPel(ps, rect.xLeft, rect.yBottom)));
    });
    GpiSetColor(ps, CLR_GREEN);
    setPel(ps, 3, 3);
    EXPECT_EQ(seen, (std::vector<ULONG>{0x00FF00, 0x00FF00}));
}

TEST_F(SurfaceDrawingTest, CriticalSectionKeepsSurfaceDrawingOut)
{
    Canvas memory;
    GpiSetColor(memory.ps, CLR_WHITE);
    GpiSetColor(ps, CLR_RED);
    std::atomic<bool> drawn{false};
    // The mutex is recursive, so this thread could enter it again; the drawing that should wait
    // has to come from other threads.
    std::unique_lock<std::recursive_mutex> critical(CriticalSection::mutex());

    std::thread memoryDrawer([&] { setPel(memory.ps, 1, 1); });
    // The critical section is still held here, so this join would never return if memory drawing
    // waited for it.
    memoryDrawer.join();
    EXPECT_EQ(memory.pel(1, 1), 1u) << "memory bitmaps do not wait for the critical section";

    std::thread surfaceDrawer([&] {
        setPel(ps, 1, 1);
        drawn = true;
    });
    // Gives the other thread time to reach the drawing call and, if it were not held back, to
    // finish it.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(drawn.load());
    EXPECT_EQ(surface->pel(1, 1), WHITE);
    // Has to come before the join, or each thread would wait for the other.
    critical.unlock();
    surfaceDrawer.join();
    EXPECT_TRUE(drawn.load());
    EXPECT_EQ(surface->pel(1, 1), 0xFF0000u);
}

} // namespace
