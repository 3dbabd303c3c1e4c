// Zoom sequences and view files through the vorlix-render process: each
// frame is byte for byte the single render of its fields, a sequence
// started again keeps the frames it finds and writes the others, and a bad
// view file is refused with one line and nothing written.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "render/FrameSequence.h"
#include "render/RenderRun.h"

namespace fs = std::filesystem;

namespace {

// The temporary stream is destroyed at the end of the statement, which flushes and closes the
// file, so a process started right after sees the whole text. Binary mode keeps each line end as
// it stands in the string.
void writeFile(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// `first` is taken by value, so the caller's list stays as it was and the result can be assigned
// back to the list passed in, as the loop over the ranges in FramesAreSingleRenders does.
std::vector<std::string> joined(std::vector<std::string> first, const std::vector<std::string>& then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// The fields of frame `frame` of a sequence between two ranges.
std::vector<std::string> frameFields(const char* low, const char* high, const RangeTexts& from, const RangeTexts& to,
                                     int frame, int frames)
{
    // Frames count from 1 to `frames`. The bounds stay text from here to the command line, so no
    // digit is lost through a binary number on the way.
    const RangeTexts range = frameRange(from, to, frame, frames);
    return {std::string(low) + "=" + range.low, std::string(high) + "=" + range.high};
}

// The last three lists run in parallel: index i is one axis in each of them. `to` must state the
// same values as `target`, because the process reads `target` while the test computes the expected
// ranges from `to`. In the Mandelbrot row, index 1 is yMin and yMax, going from -1.25 and 1.25 to
// 0.1 and 0.11, and the target text ends with just these two.
struct SequenceCase {
    const char* name;
    std::vector<std::string> record; // analysis and fields of the first frame
    const char* target; // the view file of the last frame
    std::vector<std::pair<const char*, const char*>> ranges;
    std::vector<RangeTexts> from;
    std::vector<RangeTexts> to;
};

// GoogleTest finds this by argument-dependent lookup and shows the row's name instead of the bytes
// of the struct, so it has to stay in the namespace of the type.
void PrintTo(const SequenceCase& c, std::ostream* out)
{
    *out << c.name;
}

// One row moves two ranges and the other a single one, so the loops over the ranges run with both
// counts. The pictures are small because each row costs eight renders, five in the sequence and
// three alone. The moving fields are left out of `record`, since the test adds them with different
// values for the sequence and for each single render.
const SequenceCase sequences[] = {
    {"Mandelbrot",
     {"mandelbrot", "resolutionX=60", "resolutionY=50", "iterations=300", "colorMode=0"},
     "xMin = -0.75\nxMax = -0.74\nyMin = 0.1\nyMax = 0.11\n",
     {{"xMin", "xMax"}, {"yMin", "yMax"}},
     {{"-2", "0.5"}, {"-1.25", "1.25"}},
     {{"-0.75", "-0.74"}, {"0.1", "0.11"}}},
    {"Bifurcation",
     {"bifurcation", "resolutionX=80", "resolutionY=60", "transientIterations=100", "plotIterations=100"},
     "lambdaMin = 3.8\nlambdaMax = 3.86\n",
     {{"lambdaMin", "lambdaMax"}},
     {{"3", "4"}},
     {{"3.8", "3.86"}}},
};

class RenderSequenceTest : public ::testing::TestWithParam<SequenceCase> {};

// Renders the zoom as one process, then renders some of its frames again as processes of their own
// with the range of that frame typed as fields, and compares the files byte for byte.
TEST_P(RenderSequenceTest, FramesAreSingleRenders)
{
    const SequenceCase& c = GetParam();
    std::vector<std::string> record = c.record;
    // The start of the zoom is typed as fields and its end comes from target.view. For the
    // bifurcation row this adds lambdaMin=3 and lambdaMax=4.
    for (std::size_t i = 0; i < c.ranges.size(); ++i) {
        record.push_back(std::string(c.ranges[i].first) + "=" + c.from[i].low);
        record.push_back(std::string(c.ranges[i].second) + "=" + c.from[i].high);
    }
    ScratchFolder folder;
    writeFile(folder.path() / "target.view", c.target);
    // Must agree with the "5" in the arguments below: the process takes its count from there, the
    // expected ranges from here.
    constexpr int frames = 5;
    const RenderRun sequence =
        runRender(joined(record, {"--frames", "5", "--to", "target.view", "-o", "zoom.png", "--quiet"}), folder.path());
    ASSERT_EQ(sequence.status, 0) << sequence.errorOutput;
    // Checked before single.png comes into the folder. The list is exact, so a frame too many or a
    // temporary file left behind fails it as well.
    EXPECT_EQ(folderFiles(folder.path()),
              (std::vector<std::string>{"target.view", "zoom-00001.png", "zoom-00002.png", "zoom-00003.png",
                                        "zoom-00004.png", "zoom-00005.png"}));
    // The two ends and the middle: the first shows the typed range, the last the target, and the
    // third a range worked out between them.
    for (const int frame : {1, 3, 5}) {
        // Starts from c.record and not from `record`, which already holds the start range;
        // otherwise each moving field would be given twice.
        std::vector<std::string> single = c.record;
        for (std::size_t i = 0; i < c.ranges.size(); ++i)
            single =
                joined(single, frameFields(c.ranges[i].first, c.ranges[i].second, c.from[i], c.to[i], frame, frames));
        // single.png is still there from the turn before, and without --force an existing output
        // file is refused.
        const RenderRun run = runRender(joined(single, {"-o", "single.png", "--quiet", "--force"}), folder.path());
        ASSERT_EQ(run.status, 0) << run.errorOutput;
        const std::string name = frameFileName("zoom.png", frame);
        EXPECT_EQ(readWholeFile(folder.path() / name), readWholeFile(folder.path() / "single.png")) << name;
    }
    // If every frame had the same range, all the comparisons above could still pass. The first and
    // last pictures have to differ to show that the zoom moves.
    EXPECT_NE(readWholeFile(folder.path() / "zoom-00001.png"), readWholeFile(folder.path() / "zoom-00005.png"));
}

// The row's name becomes part of the test's name, so it must be unique among the rows and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Analyses, RenderSequenceTest, ::testing::ValuesIn(sequences),
                         [](const auto& info) { return std::string(info.param.name); });

// A frame found in place is complete: it is kept as it is, and only the
// missing frames are rendered.
TEST(RenderSequenceResumeTest, KeepsCompleteFrames)
{
    ScratchFolder folder;
    writeFile(folder.path() / "target.view", "lambdaMin = 3.5\nlambdaMax = 3.6\n");
    // Both runs get this same list, without --force, so the second is the same sequence started
    // again over what the first left.
    const std::vector<std::string> arguments{"liapunov", "resolutionX=60", "periodT=200", "--frames", "4",
                                             "--to",     "target.view",    "-o",          "exp.csv"};
    ASSERT_EQ(runRender(arguments, folder.path()).status, 0);
    const std::string second = readWholeFile(folder.path() / "exp-00002.csv");
    const std::string fourth = readWholeFile(folder.path() / "exp-00004.csv");
    // The gaps lie on both sides of frame 3. A restart that only went on after the last frame
    // found would leave frame 2 missing.
    fs::remove(folder.path() / "exp-00002.csv");
    fs::remove(folder.path() / "exp-00004.csv");
    // No render writes this text, so it shows whether frame 3 was touched: rendered again, it
    // would hold a table.
    writeFile(folder.path() / "exp-00003.csv", "kept\n");
    const RenderRun again = runRender(arguments, folder.path());
    ASSERT_EQ(again.status, 0) << again.errorOutput;
    EXPECT_EQ(readWholeFile(folder.path() / "exp-00002.csv"), second);
    EXPECT_EQ(readWholeFile(folder.path() / "exp-00003.csv"), "kept\n");
    EXPECT_EQ(readWholeFile(folder.path() / "exp-00004.csv"), fourth);
    // Four frames and target.view.
    EXPECT_EQ(folderFiles(folder.path()).size(), 5U);
}

// A sequence ended by SIGTERM while it renders leaves its complete frames
// and no temporary file; started again it writes the rest, and every frame
// is the one an uninterrupted sequence writes.
TEST(RenderSequenceResumeTest, GoesOnAfterASignal)
{
    ScratchFolder folder;
    writeFile(folder.path() / "target.view",
              "xMin = -0.7436447860\nxMax = -0.7436429880\n"
              "yMin = 0.1318247950\nyMax = 0.1318266960\n");
    // One thread and a high iteration count make the frames slow, so that the signal has a good
    // chance of arriving in the middle of the sequence.
    const std::vector<std::string> arguments{"mandelbrot",
                                             "resolutionX=400",
                                             "resolutionY=300",
                                             "iterations=20000",
                                             "--threads",
                                             "1",
                                             "--frames",
                                             "6",
                                             "--to",
                                             "target.view",
                                             "-o",
                                             "zoom.png",
                                             "--quiet"};
    {
        RenderProcess process(arguments, folder.path());
        ASSERT_TRUE(process.started());
        // Waits for frame 2, so that there are finished frames to keep. The wait is bounded at
        // 6000 turns of 10 ms, about a minute; after that the signal goes out all the same.
        for (int i = 0; i < 6000 && !fs::exists(folder.path() / "zoom-00002.png"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        process.signal(SIGTERM);
        const RenderRun run = process.wait();
        // Ended by the signal, the status is 128 + 15 = 143. Zero is accepted too, because the
        // sequence may finish its last frame before the signal lands.
        EXPECT_TRUE(run.status == 128 + SIGTERM || run.status == 0) << run.status << run.errorOutput;
    }
    // folderFiles lists hidden files as well, and the renderer's temporary files have names that
    // begin with a dot.
    for (const std::string& name : folderFiles(folder.path()))
        EXPECT_NE(name[0], '.') << name;
    const RenderRun again = runRender(arguments, folder.path());
    ASSERT_EQ(again.status, 0) << again.errorOutput;
    // A second folder takes the uninterrupted sequence as the reference. It gets the same target
    // text, so the two sequences differ only in the interruption.
    ScratchFolder whole;
    writeFile(whole.path() / "target.view", readWholeFile(folder.path() / "target.view"));
    ASSERT_EQ(runRender(arguments, whole.path()).status, 0);
    EXPECT_EQ(folderFiles(folder.path()), folderFiles(whole.path()));
    // Covers the frames finished before the signal as well as those written after it, so a frame
    // cut short and then taken for complete would show here.
    for (int frame = 1; frame <= 6; ++frame) {
        const std::string name = frameFileName("zoom.png", frame);
        EXPECT_EQ(readWholeFile(folder.path() / name), readWholeFile(whole.path() / name)) << name;
    }
}

// The file asks for a width of 70 and the command line for 60. The reference types every field
// with a width of 60, so the pictures agree only if the typed field wins and all the others come
// from the file.
TEST(RenderViewTest, FieldsOverrideTheViewFile)
{
    ScratchFolder folder;
    writeFile(folder.path() / "deep.view",
              "# a view\nxMin = -0.75\nxMax = -0.74\nyMin = 0.1\nyMax = 0.11\n"
              "iterations = 400\nresolutionX = 70\nresolutionY = 50\ncolorMode = 0\n");
    const RenderRun viewed =
        runRender({"mandelbrot", "--view", "deep.view", "resolutionX=60", "-o", "viewed.png"}, folder.path());
    ASSERT_EQ(viewed.status, 0) << viewed.errorOutput;
    const RenderRun typed =
        runRender({"mandelbrot", "xMin=-0.75", "xMax=-0.74", "yMin=0.1", "yMax=0.11", "iterations=400",
                   "resolutionX=60", "resolutionY=50", "colorMode=0", "-o", "typed.png"},
                  folder.path());
    ASSERT_EQ(typed.status, 0) << typed.errorOutput;
    EXPECT_EQ(readWholeFile(folder.path() / "viewed.png"), readWholeFile(folder.path() / "typed.png"));
}

// `message` is a part of the error line, not the whole of it, so a row can leave out the rest of
// the wording.
struct RefusalCase {
    const char* name;
    const char* view; // the file deep.view, none when null
    std::vector<std::string> arguments;
    const char* message;
};

void PrintTo(const RefusalCase& c, std::ostream* out)
{
    *out << c.name;
}

// The rows go from faults in the text, through values refused one by one, to values refused
// together: in OkTestRefuses -0.74 and -0.75 are each fine, but xMin lies above xMax. The later
// rows deal with the options, where --frames and --to each need the other.
const RefusalCase refusals[] = {
    {"Malformed",
     "xMin = -0.75\nxMax -0.74\n",
     {"mandelbrot", "--view", "deep.view", "-o", "out.png"},
     "deep.view: line 2: expected key = value"},
    {"FieldRefused",
     "xMin = -0.75\nxMax = -0.74\nyMin = 0.1\nyMax = 1e-2\n",
     {"mandelbrot", "--view", "deep.view", "-o", "out.png"},
     "deep.view: yMax=1e-2 is refused"},
    {"OkTestRefuses",
     "xMin = -0.74\nxMax = -0.75\nyMin = 0.1\nyMax = 0.11\n",
     {"mandelbrot", "--view", "deep.view", "-o", "out.png"},
     "deep.view: the values are refused together"},
    {"Missing", nullptr, {"mandelbrot", "--view", "deep.view", "-o", "out.png"}, "deep.view: cannot be read"},
    {"NoViewFile", "x = 1\n", {"spectrum", "--view", "deep.view", "-o", "out.png"}, "spectrum has no view file"},
    {"TargetMalformed",
     "lambdaMin = 3.5\n",
     {"bifurcation", "--frames", "3", "--to", "deep.view", "-o", "out.png"},
     "deep.view: no lambdaMax"},
    {"TargetRefused",
     "lambdaMin = 3.5\nlambdaMax = 5\n",
     {"bifurcation", "--frames", "3", "--to", "deep.view", "-o", "out.png"},
     "deep.view: lambdaMax=5 is refused"},
    {"NoTarget", nullptr, {"bifurcation", "--frames", "3", "-o", "out.png"}, "--frames needs --to FILE"},
    {"NoFrames",
     "lambdaMin = 3.5\nlambdaMax = 3.6\n",
     {"bifurcation", "--to", "deep.view", "-o", "out.png"},
     "--to needs --frames N"},
    {"OneFrame",
     "lambdaMin = 3.5\nlambdaMax = 3.6\n",
     {"bifurcation", "--frames", "1", "--to", "deep.view", "-o", "out.png"},
     "--frames=1 is refused"},
    {"Forced",
     "lambdaMin = 3.5\nlambdaMax = 3.6\n",
     {"bifurcation", "--frames", "3", "--to", "deep.view", "-o", "out.png", "--force"},
     "--force is refused with --frames"},
    {"NoViewToZoom",
     "x = 1\n",
     {"density", "--frames", "3", "--to", "deep.view", "-o", "out.png"},
     "density has no view to zoom"},
};

class RenderViewRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

// Runs each row in a fresh folder and compares the folder's listing from before and after the run.
TEST_P(RenderViewRefusalTest, OneLineNothingWritten)
{
    const RefusalCase& c = GetParam();
    ScratchFolder folder;
    if (c.view)
        writeFile(folder.path() / "deep.view", c.view);
    // Taken after deep.view is written, so the view file counts as already there. For a row
    // without one the list is empty.
    const std::vector<std::string> before = folderFiles(folder.path());
    const RenderRun run = runRender(c.arguments, folder.path());
    // Each row expects 2, even the view file that cannot be read; trouble with the output file
    // ends with 1 in RenderUsageTest.
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errorOutput.find(c.message), std::string::npos) << run.errorOutput;
    // One newline in all: the message is a single finished line with nothing after it.
    EXPECT_EQ(std::count(run.errorOutput.begin(), run.errorOutput.end(), '\n'), 1) << run.errorOutput;
    EXPECT_EQ(folderFiles(folder.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Views, RenderViewRefusalTest, ::testing::ValuesIn(refusals),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
