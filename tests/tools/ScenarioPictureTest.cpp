// Pictures through the scenario verbs: colour pels in the display's
// formats, and the files dump-picture, dump-window and dump-clipboard
// write. The colour test pattern is white on black.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "support/TestPatternWindow.h"
#include "tools/ScenarioFixture.h"

namespace {

class ScenarioPictureTest : public ScenarioFixture {
protected:
    // Header and pels of a P4 or P6 file; the pels as 0/1 or 0xRRGGBB, top row first.
    static bool readImage(const std::string& bytes, std::string* magic, LONG* cx, LONG* cy, std::vector<ULONG>* pels)
    {
        char kind[3] = {};
        int consumed = 0;
        long width = 0, height = 0;
        // The %n does not add to sscanf's count, so 3 means that kind, width and height were read;
        // consumed then holds where the header text ended. Pels are appended below without
        // clearing, so callers pass an empty vector.
        if (std::sscanf(bytes.c_str(), "%2s %ld %ld%n", kind, &width, &height, &consumed) != 3)
            return false;
        *magic = kind;
        std::size_t at = static_cast<std::size_t>(consumed);
        if (*magic == "P6") {
            int maxValue = 0;
            int more = 0;
            if (std::sscanf(bytes.c_str() + at, " %d%n", &maxValue, &more) != 1 || maxValue != 255)
                return false;
            at += static_cast<std::size_t>(more);
        }
        // One whitespace byte separates the header from the pels. It is stepped over by hand,
        // because whitespace in the sscanf format would also swallow leading pel bytes that happen
        // to be 0x20 or 0x0A.
        ++at;
        *cx = width;
        *cy = height;
        auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
        // P4 packs eight pels into a byte and starts each row on a new byte, so 21 pels take 3
        // bytes with 3 bits unused. P6 takes three bytes a pel without padding, so 10 pels take
        // 30.
        std::size_t rowBytes = *magic == "P4" ? (width + 7) / 8 : width * 3;
        // The exact size keeps the reads below inside the string and rejects files that are cut
        // short or have bytes left over.
        if (bytes.size() != at + rowBytes * height)
            return false;
        for (long y = 0; y < height; ++y) {
            for (long x = 0; x < width; ++x) {
                std::size_t row = at + y * rowBytes;
                // The leftmost pel is the highest bit: x = 10 lies in byte 1 of its row and is
                // shifted down by 7 - 2 = 5.
                if (*magic == "P4")
                    pels->push_back((byte(row + x / 8) >> (7 - x % 8)) & 1);
                else
                    pels->push_back(byte(row + 3 * x) << 16 | byte(row + 3 * x + 1) << 8 | byte(row + 3 * x + 2));
            }
        }
        return true;
    }
};

// One display-formats setting with the values tried under it: the pattern and background values
// must pass, the wrong value must fail and be answered with wrongSeen.
struct ColourCase {
    const char* name;
    const char* formats;
    const char* patternValue;     // expect-pel value of a pattern pel
    const char* backgroundValue;  // and of one the pattern leaves
    const char* wrongValue;
    const char* wrongSeen;
};

class ScenarioColourTest : public ScenarioPictureTest, public ::testing::WithParamInterface<ColourCase> {
protected:
    // The last line of the scenario is meant to fail, so the default limit is short; wait-done
    // brings its own 20 seconds.
    int waitTimeoutMs() const override { return FAILING_TIMEOUT_MS; }
};

TEST_P(ScenarioColourTest, PelsCompareAsIndexesOrColours)
{
    const ColourCase& c = GetParam();
    // (0, 0) gives 0 % 7 and (1, 0) gives 1 % 7, so one pel is in the pattern and the other is
    // not. The scenario's passing lines rest on this.
    ASSERT_TRUE(TestPatternWindow::patternPel(0, 0));
    ASSERT_FALSE(TestPatternWindow::patternPel(1, 0));
    std::string scenario = std::string("display-formats ") + c.formats + "\n" +
                           "open TestPattern colour=1\n"
                           "wait-done TestPattern 20\n"
                           "expect-pel TestPattern 0 0 " + c.patternValue + "\n" +
                           "expect-pel TestPattern 1 0 " + c.backgroundValue + "\n" +
                           "expect-pel TestPattern 0 0 " + c.wrongValue + "\n";
    EXPECT_EQ(run(scenario), ScenarioStatus::Failed) << output();
    EXPECT_TRUE(holds(output(), std::string("line 6 failed: expect-pel TestPattern 0 0 ") + c.wrongValue +
                                    "\n  seen: " + c.wrongSeen + "\n"));
}

// The white pattern pel matches index 0 under 1,24 but index 7 under 1,4, and the report names an
// index just for the indexed formats. Hex digits match in either case, while #fffffe shows that a
// difference in the last digit is enough to fail.
INSTANTIATE_TEST_SUITE_P(
    FormatTable, ScenarioColourTest,
    ::testing::Values(ColourCase{"DirectByColour", "1,1 1,24", "#FFFFFF", "#000000", "#fffffe", "#FFFFFF"},
                      ColourCase{"DirectByIndex", "1,1 1,24", "0", "7", "2", "#FFFFFF"},
                      ColourCase{"IndexedByIndex", "1,1 1,4", "7", "0", "1", "index 7 (#FFFFFF)"},
                      ColourCase{"IndexedByColour", "1,1 1,8", "#ffffff", "#000000", "#FF0000", "index 7 (#FFFFFF)"}),
    [](const auto& info) { return std::string(info.param.name); });

// An expectation about a picture whose calculation has ended cannot come
// true by waiting: the run fails at once instead of after the timeout.
class ScenarioFinalPictureTest : public ScenarioPictureTest, public ::testing::WithParamInterface<const char*> {
protected:
    // Ten minutes, of which the test allows a tenth: a run that waited for the timeout would miss
    // the 60 second bound by far, and a slow machine still keeps it.
    static constexpr int LONG_TIMEOUT_MS = 600000;
    int waitTimeoutMs() const override { return LONG_TIMEOUT_MS; }
};

TEST_P(ScenarioFinalPictureTest, FailsWithoutWaitingForTheTimeout)
{
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(run(std::string("open TestPattern width=10 height=6\nwait-done TestPattern 20\n") + GetParam() + "\n"),
              ScenarioStatus::Failed)
        << output();
    EXPECT_TRUE(holds(output(), std::string("line 3 failed: ") + GetParam()));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(LONG_TIMEOUT_MS / 10));
}

// Each case contradicts the finished 10 x 6 one-bit picture: pel (0, 0) is set and so not 0, a
// colour is asked of one-bit pels, x = 20 lies beyond the width, and 6 10 swaps the sides.
INSTANTIATE_TEST_SUITE_P(Expectations, ScenarioFinalPictureTest,
                         ::testing::Values("expect-pel TestPattern 0 0 0", "expect-pel TestPattern 0 0 #FF0000",
                                           "expect-pel TestPattern 20 0 0", "expect-picture TestPattern 6 10"));

TEST_F(ScenarioPictureTest, DumpPictureWritesTheBitsTopRowFirst)
{
    std::string path = scratchPath("pattern.pbm");
    ASSERT_EQ(run("open TestPattern width=21 height=9\nwait-done TestPattern 20\ndump-picture TestPattern \"" + path +
                  "\"\n"),
              ScenarioStatus::Passed)
        << output();
    std::string magic;
    LONG cx = 0, cy = 0;
    std::vector<ULONG> pels;
    ASSERT_TRUE(readImage(contents(path), &magic, &cx, &cy, &pels));
    EXPECT_EQ(magic, "P4");
    ASSERT_EQ(cx, 21);
    ASSERT_EQ(cy, 9);
    // The file starts with the top row while patternPel counts y from the bottom, so file row 0 is
    // y = 8 and file row 8 is y = 0.
    for (LONG row = 0; row < cy; ++row)
        for (LONG x = 0; x < cx; ++x)
            ASSERT_EQ(pels[row * cx + x], TestPatternWindow::patternPel(x, cy - 1 - row) ? 1u : 0u) << x << "," << row;
}

TEST_F(ScenarioPictureTest, DumpPictureOfAColourPictureWritesItsColours)
{
    std::string path = scratchPath("pattern.ppm");
    ASSERT_EQ(run("display-formats 1,1 1,8\nopen TestPattern width=10 height=6 colour=1\nwait-done TestPattern 20\n"
                  "dump-picture TestPattern " + path + "\n"),
              ScenarioStatus::Passed)
        << output();
    std::string magic;
    LONG cx = 0, cy = 0;
    std::vector<ULONG> pels;
    ASSERT_TRUE(readImage(contents(path), &magic, &cx, &cy, &pels));
    EXPECT_EQ(magic, "P6");
    ASSERT_EQ(cx, 10);
    ASSERT_EQ(cy, 6);
    for (LONG row = 0; row < cy; ++row)
        for (LONG x = 0; x < cx; ++x)
            ASSERT_EQ(pels[row * cx + x], TestPatternWindow::patternPel(x, cy - 1 - row) ? 0xFFFFFFu : 0x000000u)
                << x << "," << row;
}

TEST_F(ScenarioPictureTest, DumpWindowWritesWhatTheClientShows)
{
    std::string path = scratchPath("client.ppm");
    // expect-client settles first that the client has exactly the picture's size, so each pel of
    // the dump has a pattern pel to be compared with.
    ASSERT_EQ(run("open TestPattern width=30 height=20\nwait-done TestPattern 20\nexpect-client TestPattern 30 20\n"
                  "dump-window TestPattern " + path + "\n"),
              ScenarioStatus::Passed)
        << output();
    std::string magic;
    LONG cx = 0, cy = 0;
    std::vector<ULONG> pels;
    ASSERT_TRUE(readImage(contents(path), &magic, &cx, &cy, &pels));
    EXPECT_EQ(magic, "P6");
    ASSERT_EQ(cx, 30);
    ASSERT_EQ(cy, 20);
    // The one-bit picture shows its set pels black on white, the reverse of the colour picture.
    for (LONG row = 0; row < cy; ++row)
        for (LONG x = 0; x < cx; ++x)
            ASSERT_EQ(pels[row * cx + x], TestPatternWindow::patternPel(x, cy - 1 - row) ? 0x000000u : 0xFFFFFFu)
                << x << "," << row;
}

TEST_F(ScenarioPictureTest, DumpBeforeThePictureIsReadyFails)
{
    std::string path = scratchPath("early.pbm");
    // With runUntilStopped the calculation does not end by itself, so the picture is not ready
    // however late the dump runs.
    EXPECT_EQ(run("open TestPattern runUntilStopped=1 stepDelayMs=1\ndump-picture TestPattern " + path + "\n"),
              ScenarioStatus::Failed);
    EXPECT_TRUE(
        holds(output(), "line 2 failed: dump-picture TestPattern " + path + "\n  seen: the picture is not ready"));
    // The refused dump must not leave an empty file behind either.
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(ScenarioPictureTest, DumpIntoAMissingFolderFails)
{
    // scratchPath only names an entry of the scratch folder; no folder "missing" is made, so the
    // file has no parent to go into.
    std::string path = scratchPath("missing") + "/picture.pbm";
    EXPECT_EQ(run("open TestPattern\nwait-done TestPattern 20\ndump-picture TestPattern " + path + "\n"),
              ScenarioStatus::Failed);
    EXPECT_TRUE(holds(output(), "cannot write " + path));
}

// Copy in the bifurcation window's popup menu puts the complement of the
// picture on the clipboard.
TEST_F(ScenarioPictureTest, DumpClipboardWritesTheClipboardBitmap)
{
    std::string picturePath = scratchPath("picture.pbm");
    std::string clipboardPath = scratchPath("clipboard.pbm");
    // 61 is no multiple of 8, so the rows end in spare bits, and two different sides would show up
    // a swap of width and height.
    ASSERT_EQ(run("menu 5100\nwait-dialog \"\"\ntype 109 61\ntype 110 53\npress 1\nwait-done LogisticMap\n"
                  "popup LogisticMap 102\nprint clipboard\ndump-picture LogisticMap " + picturePath + "\n" +
                  "dump-clipboard " + clipboardPath + "\n"),
              ScenarioStatus::Passed)
        << output();
    EXPECT_TRUE(holds(output(), "print clipboard\n  bitmap 61 x 53 planes 1 bits 1\n"));
    std::string magic;
    LONG cx = 0, cy = 0;
    std::vector<ULONG> picture;
    std::vector<ULONG> clipboard;
    ASSERT_TRUE(readImage(contents(picturePath), &magic, &cx, &cy, &picture));
    // This read overwrites cx and cy, so the checks below measure the clipboard. The picture is
    // held to the same number of pels by the size comparison, which must pass before the loop
    // indexes both vectors.
    ASSERT_TRUE(readImage(contents(clipboardPath), &magic, &cx, &cy, &clipboard));
    EXPECT_EQ(magic, "P4");
    ASSERT_EQ(cx, 61);
    ASSERT_EQ(cy, 53);
    ASSERT_EQ(clipboard.size(), picture.size());
    std::size_t set = 0;
    for (std::size_t i = 0; i < picture.size(); ++i) {
        set += picture[i];
        ASSERT_EQ(clipboard[i], 1 - picture[i]) << i;
    }
    // A blank picture and a fully set clipboard would pass the comparison too, so at least one set
    // pel is required.
    EXPECT_GT(set, 0u) << "the diagram has points";
}

TEST_F(ScenarioPictureTest, PrintClipboardSaysWhenItHoldsNoBitmap)
{
    // Printing an empty clipboard passes, unlike dump-clipboard, which fails its line when there
    // is no bitmap.
    ASSERT_EQ(run("print clipboard\n"), ScenarioStatus::Passed) << output();
    EXPECT_TRUE(holds(output(), "1: print clipboard\n  no bitmap\n"));
}

}  // namespace
