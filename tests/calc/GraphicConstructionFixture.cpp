/*
 * Computes the expected pictures of the construction and drives a real window to produce the
 * actual ones. A reference is filled in drawing order, curve and diagonal first and orbit steps
 * over them, and pictureIs then compares it with the bitmap pel by pel. On the window side, open
 * starts the thread and stores frame_, through which the other helpers reach the window, job and
 * bitmap, so it has to run first.
 */
#include "calc/GraphicConstructionFixture.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/dos/DosApi.h"
#include "platform/gpi/GpiApi.h"
#include "platform/win/DialogApi.h"
#include "resources/dlg.h"

namespace {

// The grouping of the product fixes the rounding, which matters because pictures are compared
// exactly.
long double f(long double lambda, long double x)
{
    return (lambda * x) * (1.0L - x);
}

// Truncates toward zero: side 100 and v = 0.255 give 25, while v = 1 gives 100, one past the last
// pel.
long scaled(std::int32_t side, long double v)
{
    return static_cast<long>(std::trunc(side * v));
}

} // namespace

ConstructionReference::ConstructionReference(std::int32_t width, std::int32_t height)
    : width_(width), height_(height), pels_(static_cast<std::size_t>(width) * height, WHITE)
{
}

void ConstructionReference::set(long x, long y, ULONG rgb)
{
    // Points off the picture are dropped, so callers may pass a coordinate equal to the side.
    if (x >= 0 && x < width_ && y >= 0 && y < height_)
        pels_[static_cast<std::size_t>(y * width_ + x)] = rgb;
}

// Horizontal and vertical lines with both ends.
void ConstructionReference::line(long x1, long y1, long x2, long y2, ULONG rgb)
{
    // The loops fill the whole rectangle between the ends, so a slanted line would become a block;
    // equal ends set one pel.
    for (long x = std::min(x1, x2); x <= std::max(x1, x2); ++x)
        for (long y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
            set(x, y, rgb);
}

void ConstructionReference::curveAndDiagonal(long double lambda, int n)
{
    long double x = 0.0L;
    for (long column = 0; column < width_; ++column) {
        long double v = x;
        for (int i = 0; i < n; ++i)
            v = f(lambda, v);
        set(column, scaled(height_, v), BLACK);
        // Summed rather than computed as column / width_, since the accumulated rounding can move
        // a point by one row.
        x += 1.0L / width_;
    }
    for (long i = 0; i < width_; ++i)
        set(i, i, BLACK);
}

void ConstructionReference::orbit(long double lambda, long double x0, int from, int to)
{
    // With p equal to c, step 0 has a single pel as its horizontal part. For lambda 2, x0 0.2 and
    // side 200 it is (40, 40) plus column 40 up to row 64; step 1 then runs along row 64 from
    // column 40 to 64.
    long double p = x0;
    long double c = x0;
    for (int s = 0; s < to; ++s) {
        const long double next = f(lambda, c);
        // Skipped steps still advance the orbit, so drawing begins where step from really stands.
        if (s >= from) {
            line(scaled(width_, p), scaled(height_, c), scaled(width_, c), scaled(height_, c), RED);
            line(scaled(width_, c), scaled(height_, next), scaled(width_, c), scaled(height_, c), RED);
        }
        p = c;
        c = next;
    }
}

::testing::AssertionResult pictureIs(HBITMAP bitmap, const ConstructionReference& reference)
{
    std::ostringstream mismatches;
    int count = 0;
    for (long y = 0; y < reference.height(); ++y) {
        for (long x = 0; x < reference.width(); ++x) {
            const ULONG got = gpiBitmapPel(bitmap, x, y);
            // Every mismatch is counted, but only the first ten are described.
            if (got != reference.at(x, y) && ++count <= 10)
                mismatches << std::hex << " (" << std::dec << x << ", " << y << ") is #" << std::hex << got
                           << ", not #" << reference.at(x, y) << ";";
        }
    }
    if (count == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << count << " pels differ:" << mismatches.str();
}

HWND ConstructionFixture::open(long double lambda, std::int32_t width, std::int32_t height)
{
    auto* record = new GraphicConstructionParams();
    record->lambda = lambda;
    record->resolutionX = width;
    record->resolutionY = height;
    beginThread(GraphicConstructionWindow::runWindowThread, 128000, record);
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(driver->waitDialog("Graphic Construction", 30000));
    driver->press(DID_OK);
    frame_ = plotFrames().empty() ? NULLHANDLE : plotFrames().front();
    EXPECT_TRUE(driver->waitFor([&] { return plotOf(frame_)->picture->live == 1; }, 30000));
    driver->waitIdle();
    return frame_;
}

GraphicConstructionWindow& ConstructionFixture::window() const
{
    return *static_cast<GraphicConstructionWindow*>(plotOf(frame_));
}

GraphicConstructionJob& ConstructionFixture::job() const
{
    return *window().currentJob();
}

void ConstructionFixture::choose(USHORT id)
{
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(driver->contextMenu(client()));
    ASSERT_TRUE(driver->choosePopupItem(id));
}

void ConstructionFixture::waitForKeys()
{
    choose(IDM_GC_DELAY);
    ASSERT_TRUE(driver->waitDialog("Verzögerung", 30000));
    driver->press(IDC_DL_KEY);
    driver->press(DID_OK);
}

void ConstructionFixture::waitMilliseconds(const std::string& ms)
{
    choose(IDM_GC_DELAY);
    ASSERT_TRUE(driver->waitDialog("Verzögerung", 30000));
    driver->press(IDC_DL_TIME);
    driver->type(IDC_DL_MILLISECONDS, ms);
    driver->press(DID_OK);
}

void ConstructionFixture::addStartValue(LONG column, const std::string& x0)
{
    choose(IDM_GC_START_VALUE);
    // The click's column determines the x0 proposed in the dialog: column 40 of 200 proposes 0.2.
    driver->pointerMove(client(), column, 10);
    driver->click(client(), column, 10);
    ASSERT_TRUE(driver->waitDialog("Startwert x0", 30000));
    if (!x0.empty())
        driver->type(IDC_SV_X0, x0);
    driver->press(DID_OK);
    ASSERT_TRUE(driver->noDialog());
}

bool ConstructionFixture::waitPel(long x, long y, ULONG rgb, int timeoutMs)
{
    return driver->waitFor([&] { return pel(x, y) == rgb; }, timeoutMs);
}

ULONG ConstructionFixture::pel(long x, long y) const
{
    // Takes picture coordinates, so scrolling the client does not change the result.
    return gpiBitmapPel(plotOf(frame_)->picture->bitmap, x, y);
}
