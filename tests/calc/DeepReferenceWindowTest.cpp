// A Mandelbrot window while the reference orbit of a deep view is computed,
// which at a large limit takes long before the first pixel is counted: the
// title shows the calculation at 0 %, and closing the window or
// recomputing it (Back) stops the calculation there, before the scan draws
// anything. How soon the stop takes effect depends on the reference
// computation's own stop check; at the window the result is the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calc/mandelbrot/MandelbrotWindow.h"
#include "platform/win/DialogApi.h"
#include "platform/win/WinApi.h"
#include "plot/PlotPopupMenu.h"
#include "resources/dlg.h"
#include "support/MandelbrotFixture.h"

namespace {

constexpr const char* kWorkingTitle = "Mandelbrot Set  0 %";

// A view 2e-1001 wide at −0.1 + 0.1i, inside the main cardioid: no pixel
// escapes, the centre's orbit settles on a fixed point away from zero, so
// no nucleus serves as the reference and its orbit is computed at some
// 3400 bits to the limit of 10^6 steps (seconds), then the scan draws from
// the middle row on, its first progress at 50 %.
MandelbrotParams longReference()
{
    const std::string zeros(1000, '0');
    MandelbrotParams p =
        textRecord("-0.1" + zeros + "3", "-0.1" + zeros + "1", "0.1" + zeros + "1", "0.1" + zeros + "3");
    p.iterations = 1000000;
    p.resolutionX = 40;
    p.resolutionY = 40;
    p.drawWhileComputing = 0;
    return p;
}

// Whether a title shows a percentage above 0: the scan drew.
bool scanProgress(const std::string& title)
{
    return title.size() > 2 && title.compare(title.size() - 2, 2, " %") == 0 && title != kWorkingTitle;
}

class DeepReferenceWindowTest : public MandelbrotFixture {
protected:
    void SetUp() override
    {
        MandelbrotFixture::SetUp();
        startApp();
    }

    // Waits until the frame's title says the calculation works at 0 %.
    bool working(HWND frame)
    {
        return driver->waitFor([&] { return driver->text(frame) == kWorkingTitle; }, 30000);
    }
};

TEST_F(DeepReferenceWindowTest, TitleShowsTheStateAndCloseStops)
{
    const HWND frame = startMandelbrot(longReference());
    ASSERT_NE(frame, NULLHANDLE);
    ASSERT_TRUE(working(frame)) << driver->text(frame);
    EXPECT_EQ(plotOf(frame)->picture->finished, 0);
    ASSERT_TRUE(driver->closeFrame(frame));
    EXPECT_TRUE(driver->waitFor([&] { return plotFrames().empty(); }, 120000));
    const std::vector<std::string> titles = driver->titleHistory(frame);
    EXPECT_TRUE(std::none_of(titles.begin(), titles.end(), scanProgress)) << "the scan started after the close";
    closeAndExpectExit(0);
}

// "Parameters…" from a small view to the long one, and Back while its
// reference is computed: the window shows the small view again, exactly
// as before, and the deep view's scan never drew.
TEST_F(DeepReferenceWindowTest, BackDuringTheReferenceRecomputesTheWindow)
{
    MandelbrotParams small;
    small.resolutionX = 60;
    small.resolutionY = 40;
    small.iterations = 100;
    const HWND frame = startMandelbrot(small);
    ASSERT_TRUE(waitFinished(frame, 60000));
    const PlotPicture& picture = *plotOf(frame)->picture;
    const std::vector<ULONG> before = picturePels(frame);

    const MandelbrotParams deep = longReference();
    ASSERT_TRUE(driver->contextMenu(clientOf(frame)));
    ASSERT_TRUE(driver->choosePopupItem(IDM_POPUP_PARAMETERS));
    ASSERT_TRUE(driver->waitDialog("Mandelbrotmenge", 30000));
    driver->type(IDC_MB_X_MIN, deep.xMinText);
    driver->type(IDC_MB_X_MAX, deep.xMaxText);
    driver->type(IDC_MB_Y_MIN, deep.yMinText);
    driver->type(IDC_MB_Y_MAX, deep.yMaxText);
    driver->type(IDC_MB_ITERATIONS, std::to_string(deep.iterations));
    driver->type(IDC_MB_RESOLUTION_X, std::to_string(deep.resolutionX));
    driver->type(IDC_MB_RESOLUTION_Y, std::to_string(deep.resolutionY));
    driver->focus(IDC_MB_X_MIN);
    // The titles so far, before the deep view's calculation may set any.
    const std::size_t titlesBefore = driver->titleHistory(frame).size();
    driver->press(DID_OK);
    ASSERT_TRUE(driver->noDialog());
    ASSERT_TRUE(working(frame)) << driver->text(frame);

    ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, clientOf(frame)));
    ASSERT_TRUE(driver->key("ALT+LEFT"));
    ASSERT_TRUE(waitFinished(frame, 120000));
    EXPECT_EQ(windowOf(frame).shownRecord()->iterations, small.iterations);
    const std::vector<ULONG> after = picturePels(frame);
    EXPECT_EQ(picture.width, small.resolutionX);
    EXPECT_TRUE(after == before) << "the small view's picture again";
    // The deep view's titles: working, then the base title of the restart.
    const std::vector<std::string> titles = driver->titleHistory(frame);
    const auto deepStart =
        std::find(titles.begin() + static_cast<std::ptrdiff_t>(std::min(titlesBefore, titles.size())), titles.end(),
                  std::string(kWorkingTitle));
    ASSERT_NE(deepStart, titles.end());
    ASSERT_NE(deepStart + 1, titles.end());
    EXPECT_EQ(*(deepStart + 1), "Mandelbrot Set ") << "the deep view's scan drew";
    closeAndExpectExit(0);
}

} // namespace
