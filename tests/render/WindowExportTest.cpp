// The window exports what vorlix-render writes: "Export data…" in the
// popup menu gives the same table, and Write under a ".png" name the same
// PNG file, byte for byte; an existing name is refused by the save dialog
// and the file kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "calc/liapunov/LiapunovWindow.h"
#include "platform/dos/DosApi.h"
#include "platform/win/DialogApi.h"
#include "platform/win/WinApi.h"
#include "plot/PlotPopupMenu.h"
#include "render/RenderRun.h"
#include "support/AppFixture.h"

namespace fs = std::filesystem;

namespace {

class WindowExportTest : public AppFixture {
protected:
    // A finished Liapunov picture of the record the renderer gets below.
    HWND openFinished()
    {
        startApp();
        beginThread(LiapunovWindow::runWindowThread, 128000,
                    new LiapunovParams{.lambdaMin = 3.1L, .resolutionX = 157, .resolutionY = 93, .periodT = 999});
        EXPECT_TRUE(driver->waitFor([&] { return driver->activeDialog() != NULLHANDLE; }, 30000));
        driver->waitIdle();
        driver->press(DID_OK);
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
    }

    std::string rendered(const std::string& file)
    {
        const RenderRun run = runRender(
            {"liapunov", "lambdaMin=3.1", "resolutionX=157", "resolutionY=93", "periodT=999", "-o", file, "--quiet"},
            folder.path());
        EXPECT_EQ(run.status, 0) << run.errorOutput;
        return readWholeFile(folder.path() / file);
    }

    ScratchFolder folder;
};

TEST_F(WindowExportTest, ExportDataAfterWrite)
{
    HWND frame = openFinished();
    ASSERT_TRUE(driver->contextMenu(clientOf(frame)));
    EXPECT_EQ(driver->popupItemText(IDM_POPUP_EXPORT), "Export data\u2026");
    driver->choosePopupItem(0);
    chooseAndAnswer(frame, IDM_POPUP_EXPORT, folder.path() / "window.csv");
    EXPECT_TRUE(driver->messageBoxes().empty());
    const std::string table = readWholeFile(folder.path() / "window.csv");
    EXPECT_EQ(table.rfind("lambda,exponent\n", 0), 0u);
    EXPECT_EQ(table, rendered("render.csv"));
    closeAndExpectExit(0);
}

TEST_F(WindowExportTest, WriteUnderPngName)
{
    HWND frame = openFinished();
    chooseAndAnswer(frame, IDM_POPUP_WRITE, folder.path() / "window.png");
    EXPECT_TRUE(driver->messageBoxes().empty());
    const std::string png = readWholeFile(folder.path() / "window.png");
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(png, rendered("render.png"));
    closeAndExpectExit(0);
}

// The save dialog itself refuses the name and stays open with its note.
TEST_F(WindowExportTest, ExistingNameRefused)
{
    HWND frame = openFinished();
    std::ofstream(folder.path() / "kept.csv") << "kept";
    chooseAndAnswer(frame, IDM_POPUP_EXPORT, folder.path() / "kept.csv");
    const HWND dialog = driver->fileDialog();
    ASSERT_NE(dialog, NULLHANDLE) << "the dialog took the name of an existing file";
    char note[300];
    WinQueryFileDlgNote(dialog, sizeof note, note);
    EXPECT_EQ(std::string(note), "kept.csv exists: choose another name");
    EXPECT_TRUE(driver->messageBoxes().empty());
    ASSERT_TRUE(driver->answerFile(""));
    EXPECT_EQ(driver->fileDialog(), NULLHANDLE);
    EXPECT_EQ(readWholeFile(folder.path() / "kept.csv"), "kept");
    closeAndExpectExit(0);
}

} // namespace
