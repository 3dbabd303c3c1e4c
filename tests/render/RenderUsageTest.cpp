// What vorlix-render refuses: each row one command line, its exit status,
// one line on standard error that names the problem, and the output folder
// as it was (no file, no temporary file left behind).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "render/RenderRun.h"

namespace fs = std::filesystem;

namespace {

// How a row prepares the output folder before the run.
enum class Folder { Empty, HoldsTarget, ReadOnly };
// What happens once the render writes its temporary file: nothing, a
// signal, or another program creates the target.
enum class Interrupt { No, SigInt, SigTerm, TargetAppears };
// Whether writes fail as on a full disk, beyond a few kilobytes.
enum class Disk { Roomy, Full };

// `folder`, `interrupt` and `disk` set the scene, `status` and `message` are what must come of it.
// A null `message` leaves standard error unchecked, as in the rows ended by a signal.
struct UsageCase {
    const char* name;
    std::vector<std::string> arguments;
    Folder folder;
    Interrupt interrupt;
    Disk disk;
    int status;
    const char* message; // a part of the one line on standard error
};

// Found by GoogleTest through the type's namespace; a failing row is then shown by its name rather
// than as raw bytes.
void PrintTo(const UsageCase& c, std::ostream* out)
{
    *out << c.name;
}

// A large diagram whose table takes long to write.
const std::vector<std::string> longTable{
    "bifurcation", "resolutionX=2000", "resolutionY=2000", "plotIterations=50000", "transientIterations=2",
    "-o",          "out.csv"};

// A table that takes a fraction of a second to write.
const std::vector<std::string> mediumTable{
    "bifurcation", "resolutionX=1000", "plotIterations=1000", "transientIterations=2", "-o", "out.csv"};

// Status 2 stands where the command line itself is refused, 1 where the output cannot be made: a
// coloured BMP, an existing target, a folder that takes no file, a full disk. The values sit right
// at the bounds: resolutionX=10000 fails because it must be below 10000, steps=10001 because 10000
// is the largest allowed. Rows with an interrupt must write out.csv, the only name
// writingTemporaryFile looks for, and the HoldsTarget row must write out.png, the file the test
// puts there.
const UsageCase cases[] = {
    {"UnknownAnalysis",
     {"mandelbrod", "-o", "out.png"},
     Folder::Empty,
     Interrupt::No,
     Disk::Roomy,
     2,
     "unknown analysis mandelbrod (analyses: bifurcation, liapunov"},
    {"UnknownField",
     {"liapunov", "period=5", "-o", "out.png"},
     Folder::Empty,
     Interrupt::No,
     Disk::Roomy,
     2,
     "unknown field period (fields: lambdaMin lambdaMax"},
    {"OutOfBounds",
     {"bifurcation", "resolutionX=10000", "-o", "out.png"},
     Folder::Empty,
     Interrupt::No,
     Disk::Roomy,
     2,
     "resolutionX=10000 is refused: resolutionX takes an integer above 50 and below 10000"},
    {"NotANumber",
     {"density", "lambda=3.7x", "-o", "out.png"},
     Folder::Empty,
     Interrupt::No,
     Disk::Roomy,
     2,
     "lambda=3.7x is refused: lambda takes a real number in decimals without exponent at least 0 and at most 4"},
    {"ExponentInOwnDialog",
     {"autocorrelation", "x0=1e-1", "-o", "out.png"},
     Folder::Empty,
     Interrupt::No,
     Disk::Roomy,
     2,
     "x0=1e-1 is refused"},
    {"FailedOkTest",
     {"autocorrelation", "clipFrom=0.6", "clipTo=0.4", "-o", "out.png"},
     Folder::Empty,
     Interrupt::No,
     Disk::Roomy,
     2,
     "refused together by the dialog's OK test, which asks for clipFrom below clipTo"},
    {"FailedOkItem",
     {"bifurcation", "lambdaMin=3.5", "lambdaMax=3.2", "-o", "out.png"},
     Folder::Empty,
     Interrupt::No,
     Disk::Roomy,
     2,
     "OK test, which asks for lambdaMin below lambdaMax and clipFrom below clipTo"},
    {"UnknownChoice",
     {"mandelbrot", "colorMode=3", "-o", "out.png"},
     Folder::Empty,
     Interrupt::No,
     Disk::Roomy,
     2,
     "colorMode=3 is refused: colorMode takes one of 0 1 2"},
    {"UnknownShade",
     {"bifurcation", "shade=log", "-o", "out.png"},
     Folder::Empty,
     Interrupt::No,
     Disk::Roomy,
     2,
     "shade=log is refused: shade takes one of none density"},
    {"ShadedAsBmp",
     {"bifurcation", "shade=density", "resolutionX=60", "-o", "out.bmp"},
     Folder::Empty,
     Interrupt::No,
     Disk::Roomy,
     1,
     "a BMP file holds one-bit pictures only"},
    {"AxesAsBmp",
     {"bifurcation", "axes=1", "-o", "out.bmp"},
     Folder::Empty,
     Interrupt::No,
     Disk::Roomy,
     2,
     "axes=1 is refused with -o out.bmp: the axes are drawn around a .png picture only"},
    {"AxesAsCsv",
     {"mandelbrot", "axes=1", "-o", "out.csv"},
     Folder::Empty,
     Interrupt::No,
     Disk::Roomy,
     2,
     "axes=1 is refused with -o out.csv"},
    {"UnknownAxes",
     {"liapunov", "axes=yes", "-o", "out.png"},
     Folder::Empty,
     Interrupt::No,
     Disk::Roomy,
     2,
     "axes=yes is refused: axes takes one of 0 1"},
    {"UnknownPalette",
     {"mandelbrot", "palette=red", "-o", "out.png"},
     Folder::Empty,
     Interrupt::No,
     Disk::Roomy,
     2,
     "palette=red is refused: palette takes one of none fire ocean grey"},
    {"SmoothAsBmp",
     {"mandelbrot", "palette=fire", "resolutionX=60", "resolutionY=60", "-o", "out.bmp"},
     Folder::Empty,
     Interrupt::No,
     Disk::Roomy,
     1,
     "a BMP file holds one-bit pictures only"},
    {"PaletteOfAnotherAnalysis",
     {"bifurcation", "palette=fire", "-o", "out.png"},
     Folder::Empty,
     Interrupt::No,
     Disk::Roomy,
     2,
     "unknown field palette"},
    {"ShadeOfAnotherAnalysis",
     {"liapunov", "shade=density", "-o", "out.png"},
     Folder::Empty,
     Interrupt::No,
     Disk::Roomy,
     2,
     "unknown field shade"},
    {"StartValueBeyondOne",
     {"construction", "startValues=0.2,1.5", "-o", "out.png"},
     Folder::Empty,
     Interrupt::No,
     Disk::Roomy,
     2,
     "startValues=0.2,1.5 is refused"},
    {"StepsBeyondBound",
     {"construction", "startValues=0.2", "steps=10001", "-o", "out.png"},
     Folder::Empty,
     Interrupt::No,
     Disk::Roomy,
     2,
     "steps=10001 is refused: steps takes an integer in digits at least 0 and at most 10000"},
    {"UnknownExtension",
     {"bifurcation", "-o", "out.jpg"},
     Folder::Empty,
     Interrupt::No,
     Disk::Roomy,
     2,
     "must end in .bmp, .png or .csv"},
    {"NoOutput", {"bifurcation"}, Folder::Empty, Interrupt::No, Disk::Roomy, 2, "no output file given"},
    {"BadThreads",
     {"bifurcation", "--threads", "0", "-o", "out.png"},
     Folder::Empty,
     Interrupt::No,
     Disk::Roomy,
     2,
     "--threads=0 is refused"},
    {"UnwritableFolder",
     {"bifurcation", "-o", "out.png"},
     Folder::ReadOnly,
     Interrupt::No,
     Disk::Roomy,
     1,
     "Cannot open output file."},
    {"MissingFolder",
     {"bifurcation", "-o", "gone/out.png"},
     Folder::Empty,
     Interrupt::No,
     Disk::Roomy,
     1,
     "Cannot open output file."},
    {"ExistingFile",
     {"bifurcation", "-o", "out.png"},
     Folder::HoldsTarget,
     Interrupt::No,
     Disk::Roomy,
     1,
     "out.png exists; --force overwrites it"},
    {"ColourAsBmp",
     {"mandelbrot", "colorMode=0", "-o", "out.bmp"},
     Folder::Empty,
     Interrupt::No,
     Disk::Roomy,
     1,
     "a BMP file holds one-bit pictures only"},
    {"FolderOnReadOnlySystem",
     {"bifurcation", "-o", "/proc/out.png"},
     Folder::Empty,
     Interrupt::No,
     Disk::Roomy,
     1,
     "Cannot open output file."},
    {"FullDiskPng",
     {"bifurcation", "resolutionX=2000", "resolutionY=2000", "-o", "out.png"},
     Folder::Empty,
     Interrupt::No,
     Disk::Full,
     1,
     "Fehler beim Schreiben !"},
    {"FullDiskBmp",
     {"bifurcation", "resolutionX=2000", "resolutionY=2000", "-o", "out.bmp"},
     Folder::Empty,
     Interrupt::No,
     Disk::Full,
     1,
     "Fehler beim Schreiben !"},
    {"FullDiskCsv",
     {"bifurcation", "-o", "out.csv"},
     Folder::Empty,
     Interrupt::No,
     Disk::Full,
     1,
     "Fehler beim Schreiben !"},
    {"TargetCreatedMeanwhile", mediumTable, Folder::Empty, Interrupt::TargetAppears, Disk::Roomy, 1,
     "out.csv exists; --force overwrites it"},
    {"InterruptedBySigInt", longTable, Folder::Empty, Interrupt::SigInt, Disk::Roomy, 128 + SIGINT, nullptr},
    {"InterruptedBySigTerm", longTable, Folder::Empty, Interrupt::SigTerm, Disk::Roomy, 128 + SIGTERM, nullptr},
};

// True when the renderer's temporary file in the folder holds written
// bytes; the empty file of the name's claim comes and goes before that.
bool writingTemporaryFile(const fs::path& folder)
{
    // Matches by prefix only, since the temporary name goes on after ".out.csv.". rfind with
    // position 0 looks at the start of the name and nowhere else.
    for (const std::string& name : folderFiles(folder)) {
        // The file can vanish between the listing and the size query, and this overload reports
        // that instead of throwing. On failure it returns the largest uintmax_t, which is above 0,
        // so the error has to be tested as well.
        std::error_code error;
        if (name.rfind(".out.csv.", 0) == 0 && fs::file_size(folder / name, error) > 0 && !error)
            return true;
    }
    return false;
}

// Holds no state of its own; each row sets up its folder and process inside the test body.
class RenderUsageTest : public ::testing::TestWithParam<UsageCase> {};

// Prepares the folder, starts the process, steps in while it writes if the row asks for it, and
// then checks the status, the error line and the folder. The process is started directly and not
// through runRender, because the interrupts need it while it is still running.
TEST_P(RenderUsageTest, RefusedWithoutTrace)
{
    const UsageCase& c = GetParam();
    ScratchFolder folder;
    if (c.folder == Folder::HoldsTarget)
        std::ofstream(folder.path() / "out.png") << "kept";
    // Reading and entering stay allowed, so the folder can still be listed; only creating a file
    // in it fails.
    if (c.folder == Folder::ReadOnly)
        fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
    // A user such as root is not held back by the permission bits. The render would then succeed
    // and the row would fail for no reason, so it is skipped.
    if (c.folder == Folder::ReadOnly && access(folder.path().c_str(), W_OK) == 0)
        GTEST_SKIP() << "this user may write into a read-only folder";
    // Taken after the preparation, so a target put there on purpose belongs to the expected state.
    std::vector<std::string> before = folderFiles(folder.path());

    // Far below what the full disk rows have to write: a one-bit picture of 2000 by 2000 takes
    // about 500,000 bytes, so the limit is hit in the middle of the file.
    constexpr std::uintmax_t kFullDiskBytes = 4096;
    RenderProcess process(c.arguments, folder.path(),
                          c.disk == Disk::Full ? std::optional(kFullDiskBytes) : std::nullopt);
    ASSERT_TRUE(process.started());
    if (c.interrupt != Interrupt::No) {
        // A steady clock, so that a change of the system time cannot shorten or stretch the two
        // minutes.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        bool writing = false;
        // The pause is short because mediumTable is written in a fraction of a second, and a
        // slower poll could miss it. The assignment inside the condition keeps the last answer, so
        // after the deadline `writing` is still false and the assertion below reports it.
        while (!(writing = writingTemporaryFile(folder.path())) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(writing) << "the render never began to write";
        if (c.interrupt == Interrupt::TargetAppears) {
            // The target appears when the render is already writing, so a look for an existing
            // file at the start alone would not notice it. The render has to find it when it puts
            // the finished table in place.
            std::ofstream(folder.path() / "out.csv") << "kept";
            // out.csv is now part of the expected state, but the listing may also have caught the
            // temporary file. That one must be gone at the end, so it is taken out and `before` is
            // left with out.csv alone.
            before = folderFiles(folder.path());
            before.erase(std::remove_if(before.begin(), before.end(),
                                        [](const std::string& name) { return name.rfind(".out.csv.", 0) == 0; }),
                         before.end());
        } else {
            // longTable keeps the render busy long enough that the signal meets it while it
            // writes.
            process.signal(c.interrupt == Interrupt::SigInt ? SIGINT : SIGTERM);
        }
    }
    // The folder is looked at only after this, when the process has ended and can no longer change
    // it.
    const RenderRun run = process.wait();

    EXPECT_EQ(run.status, c.status) << run.errorOutput;
    // With a message, three things hold together: the text is in it, the line starts with the
    // program's name, and there is exactly one newline.
    if (c.message) {
        EXPECT_NE(run.errorOutput.find(c.message), std::string::npos) << run.errorOutput;
        EXPECT_EQ(run.errorOutput.rfind("vorlix-render: ", 0), 0u) << run.errorOutput;
        EXPECT_EQ(std::count(run.errorOutput.begin(), run.errorOutput.end(), '\n'), 1) << run.errorOutput;
    }
    // Compares names only; whether a file that was there kept its contents is checked below.
    EXPECT_EQ(folderFiles(folder.path()), before);
    // An overwritten target would leave the listing unchanged, so its contents are read too.
    if (c.folder == Folder::HoldsTarget) {
        EXPECT_EQ(readWholeFile(folder.path() / "out.png"), "kept");
    }
    // The same for the file that came during the run: the other program's text has to survive, not
    // the render's table.
    if (c.interrupt == Interrupt::TargetAppears) {
        EXPECT_EQ(readWholeFile(folder.path() / "out.csv"), "kept");
    }
}

// The names of the rows become test names, so two rows may not share one.
INSTANTIATE_TEST_SUITE_P(Rows, RenderUsageTest, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<UsageCase>& info) { return info.param.name; });

// --force replaces an existing file in one step: afterwards it is the new
// picture, with no temporary file beside it.
TEST(RenderOverwriteTest, ForceReplacesExistingFile)
{
    // The old file is three bytes of plain text, which no picture could be mistaken for.
    ScratchFolder folder;
    std::ofstream(folder.path() / "out.png") << "old";
    const RenderRun run = runRender({"bifurcation", "-o", "out.png", "--force", "--quiet"}, folder.path());
    EXPECT_EQ(run.status, 0) << run.errorOutput;
    // With --quiet a successful run leaves standard error empty.
    EXPECT_EQ(run.errorOutput, "");
    EXPECT_EQ(folderFiles(folder.path()), std::vector<std::string>{"out.png"});
    // A PNG file starts with one byte that is not text, followed by the letters PNG, so the check
    // skips byte 0. The old contents would give "ld" here.
    EXPECT_EQ(readWholeFile(folder.path() / "out.png").substr(1, 3), "PNG");
}

} // namespace
