// Saving a finished picture as a BMP file and copying it to the clipboard.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/dos/BeepRecorder.h"
#include "platform/dos/DosApi.h"
#include "platform/gpi/GpiApi.h"
#include "platform/testing/FaultInjector.h"
#include "platform/win/Desktop.h"
#include "platform/win/FileDialogWindow.h"
#include "platform/win/WinApi.h"
#include "plot/UserMessages.h"
#include "support/AppFixture.h"

namespace fs = std::filesystem;

namespace {

class PictureExportTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The process id keeps test programs running side by side out of each other's directory.
        dir = fs::temp_directory_path() / ("vorlix-export-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override
    {
        // The reverse order of SetUp: the base is torn down while the directory still exists, and
        // the files go last.
        AppFixture::TearDown();
        fs::remove_all(dir);
    }

    // Opens a test pattern and waits for its end, since save and copy do nothing before that. With
    // colour 0 the picture has one bit per pel; the save tests rely on it.
    HWND finishedPattern(LONG width, LONG height, int colour = 0)
    {
        TestPatternParams params;
        params.width = width;
        params.height = height;
        params.colour = colour;
        HWND frame = openPattern(params);
        EXPECT_TRUE(waitFinished(frame));
        return frame;
    }

    // Looks through the desktop's children for a window of the file dialog class and returns
    // NULLHANDLE if none is open. The lock keeps the list steady during the search but is released
    // on return, so the dialog behind the handle may close afterwards.
    HWND fileDialog()
    {
        std::lock_guard<std::recursive_mutex> guard(Desktop::instance().lock());
        for (HWND hwnd : Desktop::instance().find(HWND_DESKTOP)->children) {
            Window* w = Desktop::instance().find(hwnd);
            if (w && w->className == WC_FILEDLG)
                return hwnd;
        }
        return NULLHANDLE;
    }

    // Sends UM_SAVE as the main menu does and answers the file dialog.
    void saveAs(HWND frame, const fs::path& path)
    {
        // Posted, not sent: a send would wait for the window procedure, which is busy with the
        // dialog that this very function has to answer.
        WinPostMsg(clientOf(frame), UM_SAVE, nullptr, nullptr);
        // A fatal failure here leaves saveAs alone; the calling test goes on.
        ASSERT_TRUE(driver->waitFor([&] { return fileDialog() != NULLHANDLE; }, 30000));
        HWND dialog = fileDialog();
        {
            // The dialog's state belongs to another thread, so it is read under the desktop lock.
            // The block ends before the answer is posted, which lets that thread go on.
            std::lock_guard<std::recursive_mutex> guard(Desktop::instance().lock());
            auto* state = static_cast<FileDialogState*>(Desktop::instance().find(dialog)->extra.get());
            EXPECT_EQ(state->title, "Save");
            EXPECT_EQ(state->okButton, "Save");
            EXPECT_EQ(state->fileName, "*.bmp");
        }
        EXPECT_FALSE(WinIsWindowEnabled(driver->mainFrame()));
        // The path is a heap string because the message is handled after this statement, when a
        // temporary would be gone.
        WinPostMsg(dialog, WMP_ENDFILEDLG, MPFROMLONG(DID_FILEDLG_OK), new std::string(path.string()));
        driver->waitIdle();
    }

    // Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string,
    // which the callers' comparisons then report.
    static std::string readFile(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path dir;
};

struct SizeCase {
    LONG width;
    LONG height;
    // Length of a file row: one bit per pel, rounded up to a multiple of four bytes. A width of 65
    // needs 9 bytes and takes 12; 400 needs 50 and takes 52.
    std::size_t rowBytes;
};

class BmpLayoutTest : public PictureExportTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(BmpLayoutTest, FileHasHeadersAndComplementedRowsBottomUp)
{
    const SizeCase& c = GetParam();
    startApp();
    HWND frame = finishedPattern(c.width, c.height);
    fs::path file = dir / "picture.bmp";
    saveAs(frame, file);
    std::string bytes = readFile(file);
    // 62 bytes come before the rows: 14 of file header, 40 of info header and two colour entries
    // of 4. The 50 x 30 case gives 62 + 8 * 30 = 302. The check is fatal because the code below
    // indexes by this size.
    ASSERT_EQ(bytes.size(), 62 + c.rowBytes * static_cast<std::size_t>(c.height));
    // Reads a little-endian number byte by byte, so alignment does not matter. The cast to BYTE
    // comes first, as a negative char would otherwise spread its sign over the upper bits.
    auto u32 = [&](std::size_t at) {
        return static_cast<ULONG>(static_cast<BYTE>(bytes[at])) | static_cast<ULONG>(static_cast<BYTE>(bytes[at + 1])) << 8 |
               static_cast<ULONG>(static_cast<BYTE>(bytes[at + 2])) << 16 |
               static_cast<ULONG>(static_cast<BYTE>(bytes[at + 3])) << 24;
    };
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(u32(2), 0u);
    EXPECT_EQ(u32(10), 62u);
    EXPECT_EQ(u32(14), 40u);
    EXPECT_EQ(u32(18), static_cast<ULONG>(c.width));
    EXPECT_EQ(u32(22), static_cast<ULONG>(c.height));
    // Two 16-bit fields read at once: one plane in the lower half, one bit per pel in the upper.
    EXPECT_EQ(u32(26), 1u | (1u << 16));
    // The two colour entries: bit 0 is black, bit 1 is white.
    EXPECT_EQ(u32(54), 0u);
    EXPECT_EQ(u32(58), 0x00FFFFFFu);
    // Drawn points are 0 bits (black), the background and the fill bits 1.
    for (LONG y = 0; y < c.height; ++y) {
        // Runs to the end of the padded row, so the fill is checked too: bits 50 to 63 for a width
        // of 50.
        for (std::size_t bit = 0; bit < c.rowBytes * 8; ++bit) {
            // With a positive height the first row in the file is the lowest, which matches y
            // counted from the bottom, so nothing is flipped. The leftmost pel is the highest bit:
            // bit 10 is in byte 1 under the mask 0x20.
            auto byte = static_cast<BYTE>(bytes[62 + static_cast<std::size_t>(y) * c.rowBytes + bit / 8]);
            bool one = byte & (0x80 >> (bit % 8));
            LONG x = static_cast<LONG>(bit);
            // The width is tested first, so patternPel is not asked about pels outside the
            // picture.
            bool expected = x >= c.width || !TestPatternWindow::patternPel(x, y);
            ASSERT_EQ(one, expected) << "pel " << x << "," << y;
        }
    }
    closeAndExpectExit(0);
}

// The widths lie around the four-byte boundary: 64 fills its row exactly, 65 starts another four
// bytes, 50 and 400 leave part of the row as fill.
INSTANTIATE_TEST_SUITE_P(Sizes, BmpLayoutTest,
                         ::testing::Values(SizeCase{400, 400, 52}, SizeCase{50, 30, 8}, SizeCase{64, 10, 8},
                                           SizeCase{65, 3, 12}));

// Pillow reads the file back as the picture: points black on white.
TEST_F(PictureExportTest, AnIndependentReaderDecodesThePicture)
{
    // Checked before startApp, so a skipped test leaves no running application to close.
    if (std::system("/usr/bin/python3 -c 'import PIL' 2>/dev/null") != 0)
        GTEST_SKIP() << "python3-pil is not installed";
    startApp();
    HWND frame = finishedPattern(120, 70);
    fs::path file = dir / "read.bmp";
    saveAs(frame, file);
    // Pillow counts rows from the top, hence h - 1 - y to list them from the bottom as patternPel
    // does. Black pels print as 1, drawn points in the expected text likewise.
    std::string script = "/usr/bin/python3 -c \"from PIL import Image; im = Image.open('" + file.string() +
                         "').convert('L'); w, h = im.size; print(w, h); "
                         "print(''.join('1' if im.getpixel((x, h - 1 - y)) == 0 else '0' "
                         "for y in range(h) for x in range(w)))\"";
    FILE* pipe = popen(script.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char chunk[4096];
    while (std::size_t n = fread(chunk, 1, sizeof chunk, pipe))
        output.append(chunk, n);
    // Python's exit status is checked first, so a script that failed is reported as such and not
    // as a wrong picture.
    ASSERT_EQ(pclose(pipe), 0);
    std::string expected = "120 70\n";
    for (LONG y = 0; y < 70; ++y)
        for (LONG x = 0; x < 120; ++x)
            expected += TestPatternWindow::patternPel(x, y) ? '1' : '0';
    expected += '\n';
    EXPECT_EQ(output, expected);
    closeAndExpectExit(0);
}

// The save dialog refuses an existing name itself and stays open with its
// note; the next name is saved, and the existing file keeps its bytes. A
// file that appears after the dialog still meets "Cannot open output file."
TEST_F(PictureExportTest, AnExistingFileIsNeverOverwritten)
{
    startApp();
    HWND frame = finishedPattern(40, 40);
    fs::path file = dir / "existing.bmp";
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the dialog looks for the name.
    std::ofstream(file) << "keep me";
    saveAs(frame, file);
    HWND dialog = fileDialog();
    ASSERT_NE(dialog, NULLHANDLE) << "the dialog took the name of an existing file";
    char note[300];
    WinQueryFileDlgNote(dialog, sizeof note, note);
    EXPECT_EQ(std::string(note), "existing.bmp exists: choose another name");
    EXPECT_TRUE(driver->messageBoxes().empty());
    fs::path fresh = dir / "fresh.bmp";
    // Answers the dialog that is still open. saveAs would not do here: it posts another UM_SAVE
    // and expects the untouched "*.bmp" as file name.
    WinPostMsg(dialog, WMP_ENDFILEDLG, MPFROMLONG(DID_FILEDLG_OK), new std::string(fresh.string()));
    ASSERT_TRUE(driver->waitFor([&] { return fs::exists(fresh) && fileDialog() == NULLHANDLE; }, 30000));
    driver->waitIdle();
    // 40 pels need 5 bytes and take 8, so the file has 62 + 320 = 382 bytes.
    EXPECT_EQ(fs::file_size(fresh), 62u + 40u * 8u);
    EXPECT_EQ(readFile(file), "keep me");
    // The name late.bmp is free, so the dialog accepts it; the injected failure of the open then
    // plays the file that appeared in between.
    FaultInjector::instance().failNext("DosOpen", 1);
    saveAs(frame, dir / "late.bmp");
    ASSERT_TRUE(driver->waitFor([&] { return !driver->messageBoxes().empty(); }, 30000));
    HWND box = driver->messageBoxes().front();
    EXPECT_EQ(driver->messageBoxText(box), "Cannot open output file.");
    driver->answerMessageBox(box);
    closeAndExpectExit(0);
}

struct WriteFailure {
    const char* name;
    int goodWrites;    // writes that succeed before the failing one
    std::size_t size;  // what the file keeps
};

class BmpWriteFailureTest : public PictureExportTest, public ::testing::WithParamInterface<WriteFailure> {};

TEST_P(BmpWriteFailureTest, ShowsTheWriteErrorAndKeepsWhatWasWritten)
{
    const WriteFailure& c = GetParam();
    startApp();
    HWND frame = finishedPattern(50, 10);
    fs::path file = dir / "partial.bmp";
    // Lets goodWrites calls through and fails the one after them, once.
    FaultInjector::instance().failNext("DosWrite", 1, c.goodWrites);
    saveAs(frame, file);
    ASSERT_TRUE(driver->waitFor([&] { return !driver->messageBoxes().empty(); }, 30000));
    HWND box = driver->messageBoxes().front();
    EXPECT_EQ(driver->messageBoxText(box), "Fehler beim Schreiben !");
    EXPECT_EQ(driver->messageBoxCaption(box), "ERROR");
    driver->answerMessageBox(box);
    // One failed write gives one message; a save that went on with the remaining rows could bring
    // more.
    EXPECT_TRUE(driver->messageBoxes().empty());
    EXPECT_EQ(fs::file_size(file), c.size);
    closeAndExpectExit(0);
}

// The headers go out in one write and each row in its own. Four good writes are thus the headers
// and three rows, 62 + 24 = 86 bytes, and the fifth write fails.
INSTANTIATE_TEST_SUITE_P(Writes, BmpWriteFailureTest,
                         ::testing::Values(WriteFailure{"Headers", 0, 0}, WriteFailure{"FourthRow", 4, 62 + 3 * 8}),
                         [](const auto& info) { return std::string(info.param.name); });

// A row that cannot be read from the bitmap ends the save with the write
// error, and the file goes: no picture that looks whole but lost a row.
// Should the removal fail too, the file keeps only the rows before.
TEST_F(PictureExportTest, AFailedReadShowsTheWriteErrorAndLeavesNoWholeFile)
{
    // Reads count rows alone, without the headers: after four good reads the file holds four rows,
    // where four good writes make three.
    struct ReadFailure {
        int goodReads;
        int deleteFailures;
    };
    startApp();
    HWND frame = finishedPattern(50, 10);
    for (const ReadFailure& c : {ReadFailure{0, 0}, ReadFailure{4, 0}, ReadFailure{4, 1}}) {
        // Each round needs a name of its own (unread00, unread40, unread41), because the dialog
        // refuses one that exists, and the last round leaves its file behind.
        fs::path file = dir / ("unread" + std::to_string(c.goodReads) + std::to_string(c.deleteFailures) + ".bmp");
        FaultInjector::instance().failNext("GpiQueryBitmapBits", 1, c.goodReads);
        if (c.deleteFailures > 0)
            FaultInjector::instance().failNext("DosDelete", c.deleteFailures);
        saveAs(frame, file);
        ASSERT_TRUE(driver->waitFor([&] { return !driver->messageBoxes().empty(); }, 30000)) << file;
        HWND box = driver->messageBoxes().front();
        EXPECT_EQ(driver->messageBoxText(box), "Fehler beim Schreiben !");
        EXPECT_EQ(driver->messageBoxCaption(box), "ERROR");
        driver->answerMessageBox(box);
        // Shows that the injected fault was really used up; otherwise the message could have come
        // from elsewhere.
        EXPECT_EQ(FaultInjector::instance().pending("GpiQueryBitmapBits"), 0);
        if (c.deleteFailures == 0)
            EXPECT_FALSE(fs::exists(file)) << file;
        else
            EXPECT_EQ(fs::file_size(file), 62u + static_cast<std::uintmax_t>(c.goodReads) * 8) << file;
        // The handle must be closed on the error path as well, whether or not the file could be
        // deleted.
        EXPECT_EQ(dosOpenFileCount(), 0u);
    }
    closeAndExpectExit(0);
}

// A close that fails, after the create or after the rows, is made again:
// the save completes and no handle stays open.
TEST_F(PictureExportTest, AFailedCloseIsMadeAgain)
{
    startApp();
    HWND frame = finishedPattern(50, 10);
    // With 0 the first close of the save fails, with 1 the second; the number in the file name
    // keeps the rounds apart.
    for (int goodCloses : {0, 1}) {
        fs::path file = dir / ("closed" + std::to_string(goodCloses) + ".bmp");
        FaultInjector::instance().failNext("DosClose", 1, goodCloses);
        saveAs(frame, file);
        EXPECT_EQ(FaultInjector::instance().pending("DosClose"), 0);
        EXPECT_EQ(dosOpenFileCount(), 0u) << goodCloses;
        EXPECT_TRUE(driver->messageBoxes().empty());
        EXPECT_EQ(fs::file_size(file), 62u + 10 * 8) << goodCloses;
    }
    closeAndExpectExit(0);
}

TEST_F(PictureExportTest, CancelledDialogWritesNothing)
{
    startApp();
    HWND frame = finishedPattern(40, 40);
    WinPostMsg(clientOf(frame), UM_SAVE, nullptr, nullptr);
    ASSERT_TRUE(driver->waitFor([&] { return fileDialog() != NULLHANDLE; }, 30000));
    WinPostMsg(fileDialog(), WMP_ENDFILEDLG, MPFROMLONG(DID_FILEDLG_CANCEL), nullptr);
    driver->waitIdle();
    EXPECT_TRUE(fs::is_empty(dir));
    // saveAs checks that the main frame is disabled during the dialog; cancelling has to enable it
    // again.
    EXPECT_TRUE(WinIsWindowEnabled(driver->mainFrame()));
    EXPECT_TRUE(driver->messageBoxes().empty());
    closeAndExpectExit(0);
}

TEST_F(PictureExportTest, ColourPictureOnlyBeepsOnSave)
{
    startApp();
    HWND frame = finishedPattern(40, 40, 1);
    // Sent, so the handler has returned before the next line looks for a dialog. This works
    // because a colour picture opens none that would hold up the send.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(clientOf(frame), UM_SAVE, nullptr, nullptr)), 0u);
    EXPECT_EQ(fileDialog(), NULLHANDLE);
    std::vector<BeepRecord> beeps = BeepRecorder::instance().beeps();
    ASSERT_EQ(beeps.size(), 1u);
    EXPECT_EQ(beeps[0].frequency, 60u);
    closeAndExpectExit(0);
}

// The clipboard gets a new bitmap in the picture's format holding its
// complement; the picture itself is untouched.
TEST_F(PictureExportTest, CopyPutsTheComplementOnTheClipboard)
{
    startApp();
    for (int colour : {0, 1}) {
        HWND frame = finishedPattern(30, 20, colour);
        // Refers to the plot's own picture, so it must not be used after closeFrame at the end of
        // the round.
        PlotPicture& picture = *plotOf(frame)->picture;
        EXPECT_EQ(LONGFROMMR(WinSendMsg(clientOf(frame), UM_COPY, nullptr, nullptr)), 1u);
        HBITMAP clip = WinQueryClipbrdData(0, CF_BITMAP);
        ASSERT_NE(clip, NULLHANDLE);
        LONG cx, cy, planes, bits;
        ASSERT_TRUE(gpiBitmapSize(clip, &cx, &cy, &planes, &bits));
        EXPECT_EQ(cx, 30);
        EXPECT_EQ(cy, 20);
        EXPECT_EQ(bits, picture.formatBitCount);
        for (LONG y = 0; y < 20; ++y) {
            for (LONG x = 0; x < 30; ++x) {
                ULONG pel = gpiBitmapPel(picture.bitmap, x, y);
                // Complement within the pel's depth: a one-bit 1 becomes 0, a 24-bit 0x000000
                // becomes 0xFFFFFF. Inverting the whole ULONG would set bits that no pel has.
                ULONG mask = colour ? 0xFFFFFFu : 1u;
                ASSERT_EQ(gpiBitmapPel(clip, x, y), pel ^ mask) << x << "," << y;
                ASSERT_EQ(pel != (colour ? 0u : 0u), TestPatternWindow::patternPel(x, y)) << x << "," << y;
            }
        }
        driver->closeFrame(frame);
    }
    closeAndExpectExit(0);
}

// The name of the failing call also serves as the test's name; the message is what the user must
// see for it.
struct CopyFailure {
    const char* call;
    const char* message;
};

class CopyFailureTest : public PictureExportTest, public ::testing::WithParamInterface<CopyFailure> {};

TEST_P(CopyFailureTest, ShowsItsMessageAndLeavesTheClipboardAndPicture)
{
    startApp();
    HWND frame = finishedPattern(30, 20);
    PlotPicture& picture = *plotOf(frame)->picture;
    FaultInjector::instance().failNext(GetParam().call);
    // Posted because the handler stops at its message box, which the test has to answer from this
    // thread.
    WinPostMsg(clientOf(frame), UM_COPY, nullptr, nullptr);
    ASSERT_TRUE(driver->waitFor([&] { return !driver->messageBoxes().empty(); }, 30000));
    HWND box = driver->messageBoxes().front();
    EXPECT_EQ(driver->messageBoxText(box), GetParam().message);
    EXPECT_EQ(driver->messageBoxCaption(box), "ERROR");
    driver->answerMessageBox(box);
    EXPECT_EQ(WinQueryClipbrdData(0, CF_BITMAP), NULLHANDLE);
    // The picture must still be selected into its memory presentation space, whichever step
    // failed; the loop then checks that no pel has changed.
    EXPECT_EQ(gpiSelectedBitmap(picture.memoryPS), picture.bitmap);
    for (LONG y = 0; y < 20; ++y)
        for (LONG x = 0; x < 30; ++x)
            ASSERT_EQ(gpiBitmapPel(picture.bitmap, x, y), TestPatternWindow::patternPel(x, y) ? 1u : 0u);
    closeAndExpectExit(0);
}

INSTANTIATE_TEST_SUITE_P(FailureTable, CopyFailureTest,
                         ::testing::Values(CopyFailure{"GpiCreateBitmap", "Error GpiCreateBitmap !"},
                                           CopyFailure{"GpiSetBitmap", "Error GpiSetBitmap !"},
                                           CopyFailure{"GpiWCBitBlt", "Error GpiWCBitBlt !"}),
                         [](const auto& info) { return std::string(info.param.call); });

TEST_F(PictureExportTest, CopyAndSaveBeforeTheEndDoNothing)
{
    startApp();
    TestPatternParams params;
    // The pattern keeps drawing until it is stopped, so both messages surely arrive before the
    // picture is finished.
    params.runUntilStopped = 1;
    params.stepDelayMs = 2;
    HWND frame = openPattern(params);
    // A zero result tells that nothing was copied; a successful copy returns 1.
    EXPECT_EQ(WinSendMsg(clientOf(frame), UM_COPY, nullptr, nullptr), nullptr);
    EXPECT_EQ(WinSendMsg(clientOf(frame), UM_SAVE, nullptr, nullptr), nullptr);
    driver->menu(1300);
    driver->menu(2300);
    EXPECT_EQ(WinQueryClipbrdData(0, CF_BITMAP), NULLHANDLE);
    EXPECT_EQ(fileDialog(), NULLHANDLE);
    EXPECT_EQ(BeepRecorder::instance().count(), 0u);
    closeAndExpectExit(0);
}

}  // namespace
