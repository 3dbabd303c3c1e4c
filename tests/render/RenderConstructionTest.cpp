// The cobweb construction rendered by vorlix-render is the window's: the
// same record, start values, steps and iterate given to the headless
// window through its popup menu and dialogs, pel by pel against the
// program's PNG, and the window's exported orbits byte for byte against the
// program's table.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <png.h>
#include <string>
#include <vector>

#include "calc/common/LogisticMap.h"
#include "calc/construction/GraphicConstructionWindow.h"
#include "dialogs/NumberText.h"
#include "platform/dos/DosApi.h"
#include "platform/gpi/GpiApi.h"
#include "platform/win/DialogApi.h"
#include "render/RenderRun.h"
#include "resources/dlg.h"
#include "support/AppFixture.h"

namespace fs = std::filesystem;

namespace {

// Builds one cobweb construction twice, in the headless window and through runRender, and compares
// the pictures and then the exported tables. The window is worked as a user would: choose() takes
// an item from its popup menu, and the driver answers the dialog that follows. Since the window
// calculates on its own while the test runs, stepped() tells from the job's start values when the
// orbits have come as far as the program's, and only then is the picture compared. Lambda, size,
// starts, steps and iterate are written out on both sides and must agree.
class RenderConstructionTest : public AppFixture {
protected:
    void choose(HWND frame, USHORT id)
    {
        // A failed ASSERT leaves only this helper; the test that called it goes on to its next
        // line.
        ASSERT_TRUE(driver->contextMenu(clientOf(frame)));
        ASSERT_TRUE(driver->choosePopupItem(id));
    }

    // Every orbit from the starts stepped `steps` times.
    static bool stepped(const GraphicConstructionJob& job, const std::vector<long double>& starts, int steps)
    {
        const std::vector<StartValue> values = job.startValues.values();
        if (values.size() != starts.size())
            return false;
        for (std::size_t i = 0; i < starts.size(); ++i) {
            // previous trails current by one step and both begin at the start. With lambda 3.7 and
            // start 0.2, one step gives previous 0.2 and current 3.7 * 0.2 * 0.8 = 0.592.
            long double previous = starts[i];
            long double current = starts[i];
            for (int s = 0; s < steps; ++s) {
                previous = current;
                current = logisticStep(job.lambda, current);
            }
            // Exact comparison is meant: the expected orbit is stepped in long double with the
            // job's own lambda, so a value still on its way simply counts as not there yet.
            if (values[i].previous != previous || values[i].current != current)
                return false;
        }
        return true;
    }

    ScratchFolder folder;
};

TEST_F(RenderConstructionTest, SameAsWindow)
{
    startApp();
    beginThread(GraphicConstructionWindow::runWindowThread, 128000,
                new GraphicConstructionParams{.lambda = 3.7L, .resolutionX = 211, .resolutionY = 173});
    ASSERT_TRUE(driver->waitDialog("Graphic Construction", 30000));
    driver->press(DID_OK);
    HWND frame = plotFrames().front();
    auto& window = *static_cast<GraphicConstructionWindow*>(plotOf(frame));
    ASSERT_TRUE(driver->waitFor([&] { return window.picture->live == 1; }, 30000));
    driver->waitIdle();
    // The same item is chosen again further down, after the iterate, delay, start values and key
    // presses have been entered.
    choose(frame, IDM_GC_PAUSE);
    choose(frame, IDM_GC_ITERATE);
    ASSERT_TRUE(driver->waitDialog("n-te Iterierte", 30000));
    driver->type(IDC_IT_N, "2");
    driver->press(DID_OK);
    choose(frame, IDM_GC_DELAY);
    ASSERT_TRUE(driver->waitDialog("Verzögerung", 30000));
    driver->press(IDC_DL_KEY);
    driver->press(DID_OK);
    // The click only brings up the dialog; the typed text sets the start, so the place clicked
    // need not match it.
    for (const char* start : {"0.2", "0.65"}) {
        choose(frame, IDM_GC_START_VALUE);
        driver->pointerMove(clientOf(frame), 0, 10);
        driver->click(clientOf(frame), 0, 10);
        ASSERT_TRUE(driver->waitDialog("Startwert x0", 30000));
        driver->type(IDC_SV_X0, start);
        driver->press(DID_OK);
    }
    // Five presses, i from 1 to 5, while the wait below expects six steps of each orbit.
    for (int i = 1; i < 6; ++i)
        driver->key("a");
    choose(frame, IDM_GC_PAUSE);
    GraphicConstructionJob& job = *window.currentJob();
    // No key press left over does not show that the last step has been taken, so the orbits are
    // compared as well.
    ASSERT_TRUE(driver->waitFor(
        [&] {
            return job.keyPresses == 0 && stepped(job, {textToExtended("0.2"), textToExtended("0.65")}, 6);
        },
        60000));
    // The calculation is ended and awaited before the bitmap is read. The drawing has to outlast
    // this, as it is compared below.
    choose(frame, IDM_GC_CLEAR_CALCULATION);
    ASSERT_TRUE(waitFinished(frame, 30000));

    const RenderRun run = runRender({"construction", "lambda=3.7", "resolutionX=211", "resolutionY=173",
                                     "startValues=0.2,0.65", "steps=6", "iterateN=2", "-o", "cobweb.png"},
                                    folder.path());
    ASSERT_EQ(run.status, 0) << run.errorOutput;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, (folder.path() / "cobweb.png").c_str()));
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    ASSERT_EQ(image.width, 211u);
    ASSERT_EQ(image.height, 173u);
    long mismatches = 0;
    long red = 0;
    for (LONG y = 0; y < 173; ++y) {
        for (LONG x = 0; x < 211; ++x) {
            // PNG rows run from the top and the bitmap's from the bottom, so y = 0 is PNG row 172,
            // whose first byte is 3 * 172 * 211 = 108876.
            const std::size_t at = 3 * (static_cast<std::size_t>(172 - y) * 211 + static_cast<std::size_t>(x));
            const ULONG shown = (ULONG{rgb[at]} << 16) | (ULONG{rgb[at + 1]} << 8) | rgb[at + 2];
            // Counted instead of asserted pel by pel, so a wrong picture gives one failure and not
            // up to 211 * 173 = 36503.
            mismatches += shown != gpiBitmapPel(window.picture->bitmap, x, y);
            red += shown == 0xFF0000;
        }
    }
    EXPECT_EQ(mismatches, 0);
    // Two pictures without any red would agree as well, so at least one red pel is asked for.
    EXPECT_GT(red, 0);

    // The window's "Export data…" writes the orbits the program writes.
    ASSERT_TRUE(driver->contextMenu(clientOf(frame)));
    EXPECT_EQ(driver->popupItemText(IDM_GC_EXPORT), "Export data\u2026");
    ASSERT_TRUE(driver->popupItemEnabled(IDM_GC_EXPORT));
    ASSERT_TRUE(driver->choosePopupItem(IDM_GC_EXPORT));
    ASSERT_TRUE(driver->waitFor([&] { return driver->fileDialog() != NULLHANDLE; }, 30000));
    ASSERT_TRUE(driver->answerFile((folder.path() / "window.csv").string()));
    EXPECT_TRUE(driver->messageBoxes().empty());
    const RenderRun table = runRender({"construction", "lambda=3.7", "resolutionX=211", "resolutionY=173",
                                       "startValues=0.2,0.65", "steps=6", "iterateN=2", "-o", "cobweb.csv"},
                                      folder.path());
    ASSERT_EQ(table.status, 0) << table.errorOutput;
    const std::string exported = readWholeFile(folder.path() / "window.csv");
    EXPECT_EQ(exported.rfind("start,step,x\n", 0), 0u);
    // One header line and, for each of the two starts, seven rows for steps 0 to 6: 15 line ends.
    EXPECT_EQ(std::count(exported.begin(), exported.end(), '\n'), 1 + 2 * 7);
    EXPECT_EQ(exported, readWholeFile(folder.path() / "cobweb.csv"));
    closeAndExpectExit(0);
}

} // namespace
