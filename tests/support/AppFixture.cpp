/*
 * Drives the application headless for one test and leads from a frame window to its client, its
 * plot object and the pels shown. SetUp only makes the driver; a test calls startApp before it
 * opens windows and closeAndExpectExit at its end. TearDown then checks that nothing is left
 * behind.
 */
#include "support/AppFixture.h"

#include "platform/dos/ThreadRegistry.h"
#include "platform/gpi/GpiApi.h"
#include "platform/gpi/Surface.h"
#include "platform/win/Desktop.h"
#include "platform/win/WinApi.h"
#include "shell/VorlixApplication.h"

void AppFixture::SetUp()
{
    TestPatternWindow::jobsReleased = 0;
    driver = std::make_unique<HeadlessDriver>(VorlixApplication::entry());
}

void AppFixture::TearDown()
{
    driver->endApplication();
    EXPECT_EQ(driver->leftovers(), "");
    LONG clipboardBitmaps;
    {
        std::lock_guard<std::recursive_mutex> guard(Desktop::instance().lock());
        // Bitmaps still on the clipboard are live graphics objects too, so with one there the
        // check below expects a count of 1, not 0.
        clipboardBitmaps = static_cast<LONG>(Desktop::instance().clipboard.count(CF_BITMAP));
    }
    EXPECT_EQ(gpiLiveObjects(), clipboardBitmaps) << "a graphics object was left behind";
    driver.reset();
}

void AppFixture::startApp(LONG desktopCx, LONG desktopCy)
{
    driver->setDesktopSize(desktopCx, desktopCy);
    driver->start();
}

void AppFixture::closeAndExpectExit(int code)
{
    driver->closeMain();
    int exitCode = -1;
    ASSERT_TRUE(driver->waitExit(30000, &exitCode));
    EXPECT_EQ(exitCode, code);
}

HWND AppFixture::openPattern(const TestPatternParams& params)
{
    // The new window is recognised by the count growing by exactly one; front() is the topmost
    // frame.
    std::size_t before = plotFrames().size();
    TestPatternWindow::open(params);
    driver->waitIdle();
    std::vector<HWND> frames = plotFrames();
    if (frames.size() != before + 1)
        return NULLHANDLE;
    return frames.front();
}

bool AppFixture::waitFinished(HWND frame, int timeoutMs)
{
    bool done = driver->waitFor(
        [&] {
            // The pointer is null while the client has no plot object, which just keeps the wait
            // going.
            PlotWindow* window = plotOf(frame);
            return window && window->picture->finished == 1;
        },
        timeoutMs);
    driver->waitIdle();
    return done;
}

std::vector<HWND> AppFixture::plotFrames()
{
    return driver->children(driver->mainClient());
}

HWND AppFixture::clientOf(HWND frame)
{
    return WinWindowFromID(frame, FID_CLIENT);
}

PlotWindow* AppFixture::plotOf(HWND frame)
{
    return static_cast<PlotWindow*>(WinQueryWindowPtr(clientOf(frame), 0));
}

std::vector<ULONG> AppFixture::picturePels(HWND frame)
{
    const PlotPicture& picture = *plotOf(frame)->picture;
    std::vector<ULONG> all;
    // Pel (x, y) lands at index y * width + x: in a picture 200 wide, (3, 2) is entry 403.
    for (LONG y = 0; y < picture.height; ++y)
        for (LONG x = 0; x < picture.width; ++x)
            all.push_back(gpiBitmapPel(picture.bitmap, x, y));
    return all;
}

SIZEL AppFixture::clientSize(HWND frame)
{
    RECTL rect{};
    WinQueryWindowRect(clientOf(frame), &rect);
    return SIZEL{rect.xRight, rect.yTop};
}

SWP AppFixture::framePos(HWND frame)
{
    SWP swp{};
    WinQueryWindowPos(frame, &swp);
    return swp;
}

bool AppFixture::barShown(HWND frame, ULONG id)
{
    PlotWindow* window = plotOf(frame);
    HWND bar = id == FID_HORZSCROLL ? window->view->horzScrollBar : window->view->vertScrollBar;
    // A bar counts as shown only while the frame is its parent.
    return WinQueryWindow(bar, QW_PARENT) == frame;
}

ULONG clientSurfacePel(HWND frame, LONG x, LONG y)
{
    std::shared_ptr<Surface> surface;
    {
        std::lock_guard<std::recursive_mutex> guard(Desktop::instance().lock());
        Window* window = Desktop::instance().find(WinWindowFromID(frame, FID_CLIENT));
        if (!window || !window->surface)
            return 0xFFFFFFFF;
        // The shared pointer keeps the surface alive once the lock is released. The 0xFFFFFFFF
        // above lies outside 0xRRGGBB, so it can't pass for a colour.
        surface = window->surface;
    }
    return surface->pel(x, y);
}
