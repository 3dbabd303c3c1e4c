// The Mandelbrot window's "Save view…" and "Open view…": a saved view opens
// as a window of the same record and the same pels, vorlix-render draws the
// saved file exactly as the window did, and a bad file is answered with the
// reader's message and opens nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "calc/mandelbrot/MandelbrotWindow.h"
#include "platform/gpi/GpiApi.h"
#include "platform/win/DialogApi.h"
#include "platform/win/Profile.h"
#include "platform/win/WinApi.h"
#include "plot/PlotHost.h"
#include "plot/PlotPicture.h"
#include "plot/PlotPopupMenu.h"
#include "render/RenderRun.h"
#include "support/AppFixture.h"

namespace fs = std::filesystem;

namespace {

// A plane whose xMax text holds more digits than a long double keeps.
MandelbrotParams texturedPlane()
{
    MandelbrotParams p;
    p.xMin = -1.25L;
    p.xMax = 0.5L;
    p.yMin = -0.5L;
    p.yMax = 0.75L;
    p.iterations = 120;
    p.resolutionX = 83;
    p.resolutionY = 61;
    p.colorMode = 1;
    p.xMinText = "-1.25";
    p.xMaxText = "0.50000000000000000000000000001";
    p.yMinText = "-0.5";
    p.yMaxText = "0.75";
    return p;
}

bool sameRecord(const MandelbrotParams& a, const MandelbrotParams& b)
{
    return a.xMin == b.xMin && a.xMax == b.xMax && a.yMin == b.yMin && a.yMax == b.yMax &&
        a.iterations == b.iterations && a.resolutionX == b.resolutionX && a.resolutionY == b.resolutionY &&
        a.colorMode == b.colorMode && a.xMinText == b.xMinText && a.xMaxText == b.xMaxText &&
        a.yMinText == b.yMinText && a.yMaxText == b.yMaxText;
}

// How many pels differ between two pictures of the same size; -1 when
// their sizes differ.
long differingPels(const PlotPicture& a, const PlotPicture& b)
{
    if (a.width != b.width || a.height != b.height)
        return -1;
    long differing = 0;
    for (LONG y = 0; y < a.height; ++y)
        for (LONG x = 0; x < a.width; ++x)
            differing += gpiBitmapPel(a.bitmap, x, y) != gpiBitmapPel(b.bitmap, x, y);
    return differing;
}

class ViewFileWindowTest : public AppFixture {
protected:
    void TearDown() override
    {
        Profile::writeInt("Options", "ZoomInSameWindow", 0);
        AppFixture::TearDown();
    }

    // Opens a finished window of the record; its frame.
    HWND openFinished(const MandelbrotParams& record)
    {
        startApp();
        beginThread(MandelbrotWindow::runWindowThread, 128000, new MandelbrotParams(record));
        return confirmNewWindow(0);
    }

    // Confirms the dialog of the window opening after BEFORE frames; the
    // new window's frame once its picture is finished.
    HWND confirmNewWindow(std::size_t before)
    {
        EXPECT_TRUE(driver->waitFor([&] { return driver->activeDialog() != NULLHANDLE; }, 30000));
        driver->waitIdle();
        driver->press(DID_OK);
        EXPECT_TRUE(driver->waitFor([&] { return plotFrames().size() == before + 1; }, 30000));
        HWND frame = plotFrames().front();
        EXPECT_TRUE(waitFinished(frame, 60000));
        return frame;
    }

    // Chooses a popup item and answers the file dialog with a name.
    void chooseAndAnswer(HWND frame, USHORT item, const fs::path& path)
    {
        ASSERT_TRUE(driver->contextMenu(clientOf(frame)));
        ASSERT_TRUE(driver->popupItemEnabled(item));
        ASSERT_TRUE(driver->choosePopupItem(item));
        ASSERT_TRUE(driver->waitFor([&] { return driver->fileDialog() != NULLHANDLE; }, 30000));
        ASSERT_TRUE(driver->answerFile(path.string()));
        driver->waitIdle();
    }

    static MandelbrotWindow& windowOf(HWND frame) { return *static_cast<MandelbrotWindow*>(plotOf(frame)); }

    ScratchFolder folder;
};

TEST_F(ViewFileWindowTest, SavedViewOpensTheSameRecordAndPicture)
{
    HWND frame = openFinished(texturedPlane());
    ASSERT_TRUE(driver->contextMenu(clientOf(frame)));
    EXPECT_EQ(driver->popupItemText(IDM_POPUP_SAVE_VIEW), "Save view\u2026");
    EXPECT_EQ(driver->popupItemText(IDM_POPUP_OPEN_VIEW), "Open view\u2026");
    driver->choosePopupItem(0);
    const fs::path view = folder.path() / "plane.view";
    chooseAndAnswer(frame, IDM_POPUP_SAVE_VIEW, view);
    EXPECT_TRUE(driver->messageBoxes().empty());
    EXPECT_EQ(readWholeFile(view),
              "xMin = -1.25\nxMax = 0.50000000000000000000000000001\nyMin = -0.5\n"
              "yMax = 0.75\niterations = 120\nresolutionX = 83\nresolutionY = 61\n"
              "colorMode = 1\n");

    chooseAndAnswer(frame, IDM_POPUP_OPEN_VIEW, view);
    HWND opened = confirmNewWindow(1);
    ASSERT_NE(opened, frame);
    ASSERT_NE(windowOf(opened).shownRecord(), nullptr);
    EXPECT_TRUE(sameRecord(*windowOf(opened).shownRecord(), *windowOf(frame).shownRecord()));
    EXPECT_EQ(differingPels(*plotOf(opened)->picture, *plotOf(frame)->picture), 0);
    closeAndExpectExit(0);
}

// With zooms in the same window, the view is recomputed in place: one
// window, the file's record on top of its history.
TEST_F(ViewFileWindowTest, OpenedInPlaceWhileZoomsStayInTheWindow)
{
    const fs::path view = folder.path() / "other.view";
    std::ofstream(view) << "xMin = -2\nxMax = 0.5\nyMin = -1.25\nyMax = 1.25\niterations = 60\n";
    HWND frame = openFinished(texturedPlane());
    plotHost().zoomInPlace = 1;
    chooseAndAnswer(frame, IDM_POPUP_OPEN_VIEW, view);
    ASSERT_TRUE(waitFinished(frame, 60000));
    EXPECT_EQ(plotFrames().size(), 1u);
    const MandelbrotParams& shown = *windowOf(frame).shownRecord();
    EXPECT_EQ(shown.xMin, -2.0L);
    EXPECT_EQ(shown.yMax, 1.25L);
    EXPECT_EQ(shown.iterations, 60);
    EXPECT_EQ(shown.resolutionX, 83) << "the window's picture size is kept where the file gives none";
    plotHost().zoomInPlace = 0;
    closeAndExpectExit(0);
}

// vorlix-render --view on the window's file writes the window's picture.
TEST_F(ViewFileWindowTest, SavedViewRendersAsTheWindowDrew)
{
    HWND frame = openFinished(texturedPlane());
    chooseAndAnswer(frame, IDM_POPUP_SAVE_VIEW, folder.path() / "plane.view");
    chooseAndAnswer(frame, IDM_POPUP_WRITE, folder.path() / "window.bmp");
    const RenderRun run =
        runRender({"mandelbrot", "--view", "plane.view", "-o", "render.bmp", "--quiet"}, folder.path());
    ASSERT_EQ(run.status, 0) << run.errorOutput;
    const std::string window = readWholeFile(folder.path() / "window.bmp");
    EXPECT_GT(window.size(), 62u);
    EXPECT_TRUE(window == readWholeFile(folder.path() / "render.bmp")) << "the BMP files differ";
    closeAndExpectExit(0);
}

struct BadView {
    const char* name;
    std::string text;
    std::string message; // after the file's name and ": "
};

class BadViewFileTest : public ViewFileWindowTest, public ::testing::WithParamInterface<BadView> {};

TEST_P(BadViewFileTest, AnsweredWithTheMessageAndNothingOpens)
{
    const fs::path view = folder.path() / "bad.view";
    std::ofstream(view, std::ios::binary) << GetParam().text;
    HWND frame = openFinished(texturedPlane());
    chooseAndAnswer(frame, IDM_POPUP_OPEN_VIEW, view);
    ASSERT_TRUE(driver->waitFor([&] { return !driver->messageBoxes().empty(); }, 30000));
    const HWND box = driver->messageBoxes().front();
    EXPECT_EQ(driver->messageBoxText(box), view.string() + ": " + GetParam().message);
    driver->answerMessageBox(box);
    driver->waitIdle();
    EXPECT_EQ(plotFrames().size(), 1u);
    EXPECT_TRUE(sameRecord(*windowOf(frame).shownRecord(), texturedPlane()));
    closeAndExpectExit(0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadViewFileTest,
    ::testing::Values(BadView{"UnknownKey", "xMin = -2\nzoom = 3\n",
                              "line 2: unknown key zoom (keys: xMin xMax yMin yMax iterations resolutionX "
                              "resolutionY colorMode)"},
                      BadView{"MissingBound", "xMin = -2\nxMax = 1\nyMin = -1\n",
                              "no yMax (a view file holds xMin xMax yMin yMax)"},
                      BadView{"RefusedValue", "xMin = -2\nxMax = 1\nyMin = -1\nyMax = 1\niterations = many\n",
                              "iterations=many is refused: iterations takes an integer in digits at least 50 and at "
                              "most 215752192"},
                      BadView{"Empty", "", "no xMin (a view file holds xMin xMax yMin yMax)"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
