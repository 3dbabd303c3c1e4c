// vorlix-render on the ranks of an MPI job: a sequence's frames handed
// out, one picture's units split and gathered, each file byte for byte the
// one process's at 1, 2 and 4 ranks, nothing else left in the folder; a
// refusal said once; a killed rank ends the job with one line, no partial
// file, and the frames written kept as they are.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "render/RenderRun.h"

namespace fs = std::filesystem;

namespace {

// Builds the launcher's command line: its own options first, then the program, then the program's
// arguments, because the launcher hands on whatever follows the program's name. onRanks(2,
// {"spectrum"}) ends in "-np", "2", the program, "spectrum". --oversubscribe allows more ranks
// than the machine has slots, and --bind-to none leaves a rank's threads free to run on any core.
std::vector<std::string> onRanks(int ranks, const std::vector<std::string>& arguments)
{
    std::vector<std::string> line{"--oversubscribe",     "--allow-run-as-root",    "--bind-to", "none", "-np",
                                  std::to_string(ranks), VORLIX_MPI_RENDER_PROGRAM};
    line.insert(line.end(), arguments.begin(), arguments.end());
    return line;
}

RenderRun runOnRanks(int ranks, const std::vector<std::string>& arguments, const fs::path& folder)
{
    return runProgram(VORLIX_MPIEXEC, onRanks(ranks, arguments), folder);
}

// The reference comes from a separate program started without the launcher, so the tests compare
// against a plain process and not against a job of one rank.
RenderRun runAlone(const std::vector<std::string>& arguments, const fs::path& folder)
{
    return runProgram(VORLIX_ONE_PROCESS_RENDER_PROGRAM, arguments, folder);
}

// The lines the program said (the launcher's own notices left out).
std::vector<std::string> programLines(const std::string& errors)
{
    std::vector<std::string> lines;
    std::istringstream in(errors);
    for (std::string line; std::getline(in, line);) {
        // rfind from position 0 can match only at the start of the line, so a launcher notice that
        // merely mentions the program further on is not counted.
        if (line.rfind("vorlix-render:", 0) == 0)
            lines.push_back(line);
    }
    return lines;
}

void writeFile(const fs::path& path, const std::string& text)
{
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // program is started on it.
    std::ofstream(path, std::ios::binary) << text;
}

// The view that "--to target.view" names. It gives just the four bounds; sizes and iterations come
// from the command line.
constexpr const char* kTargetView = "xMin = -0.75\nxMax = -0.74\nyMin = 0.1\nyMax = 0.11\n";

struct ClusterCase {
    const char* name;
    std::vector<std::string> arguments; // run in a folder holding target.view
};

// GoogleTest finds this overload by argument lookup and prints the case's name where it would
// otherwise dump the object's bytes.
void PrintTo(const ClusterCase& c, std::ostream* out)
{
    *out << c.name;
}

// Output names are relative, so the same arguments serve in whichever folder the run starts. Each
// case asks for 2 threads per rank, which makes 8 at 4 ranks. Some sizes are odd (301 wide, 97 or
// 51 high) and do not divide evenly among 2 or 4 ranks.
const ClusterCase cases[] = {
    {"Sequence",
     {"mandelbrot", "resolutionX=90", "resolutionY=70", "iterations=400", "colorMode=1", "--frames", "8", "--to",
      "target.view", "-o", "zoom.png", "--threads", "2"}},
    {"BifurcationPng",
     {"bifurcation", "resolutionX=301", "resolutionY=120", "transientIterations=300", "-o", "poster.png", "--threads",
      "2"}},
    {"BifurcationBmp", {"bifurcation", "resolutionX=150", "resolutionY=80", "-o", "poster.bmp", "--threads", "2"}},
    {"BifurcationCsv", {"bifurcation", "resolutionX=90", "resolutionY=60", "-o", "poster.csv", "--threads", "2"}},
    {"BifurcationDensity",
     {"bifurcation", "resolutionX=120", "resolutionY=80", "shade=density", "-o", "shaded.png", "--threads", "2"}},
    {"LiapunovPng", {"liapunov", "resolutionX=140", "-o", "liapunov.png", "--threads", "2"}},
    {"SpectrumCsv", {"spectrum", "-o", "spectrum.csv", "--threads", "2"}},
    {"MandelbrotBmp",
     {"mandelbrot", "resolutionX=130", "resolutionY=97", "iterations=300", "colorMode=1", "-o", "set.bmp", "--threads",
      "2"}},
    {"MandelbrotColourPng",
     {"mandelbrot", "resolutionX=120", "resolutionY=90", "iterations=500", "colorMode=0", "xMin=-0.8", "xMax=-0.7",
      "yMin=0.05", "yMax=0.15", "-o", "set.png", "--threads", "2"}},
    {"MandelbrotCsv",
     {"mandelbrot", "resolutionX=70", "resolutionY=51", "iterations=200", "-o", "set.csv", "--threads", "2"}},
    {"MandelbrotSmoothPng",
     {"mandelbrot", "resolutionX=80", "resolutionY=60", "iterations=300", "palette=fire", "-o", "smooth.png",
      "--threads", "2"}},
    // Counted by perturbation: every rank computes the reference orbit.
    {"MandelbrotDeepPng",
     {"mandelbrot", "xMin=-0.74364388703715870475219150611477", "xMax=-0.74364388703715870475219150611457",
      "yMin=0.13182590420531197049313205638514", "yMax=0.13182590420531197049313205638529", "iterations=40000",
      "resolutionX=64", "resolutionY=50", "colorMode=1", "-o", "deep.png", "--threads", "2"}},
};

class ClusterRenderTest : public ::testing::TestWithParam<ClusterCase> {};

TEST_P(ClusterRenderTest, FilesAreTheOneProcessFiles)
{
    const ClusterCase& c = GetParam();
    ScratchFolder alone;
    // Written for each case, also those that never read it, so that the folder listings compared
    // below start out equal.
    writeFile(alone.path() / "target.view", kTargetView);
    const RenderRun reference = runAlone(c.arguments, alone.path());
    ASSERT_EQ(reference.status, 0) << reference.errorOutput;
    const std::vector<std::string> files = folderFiles(alone.path());
    // One rank runs the MPI program with nobody to share with; 2 and 4 add the handing out and
    // gathering.
    for (int ranks : {1, 2, 4}) {
        ScratchFolder folder;
        writeFile(folder.path() / "target.view", kTargetView);
        const RenderRun run = runOnRanks(ranks, c.arguments, folder.path());
        ASSERT_EQ(run.status, 0) << ranks << " ranks: " << run.errorOutput;
        // The whole error output is compared here, not just the program's lines, so a notice of
        // the launcher fails the case too.
        EXPECT_EQ(run.errorOutput, "") << ranks << " ranks";
        ASSERT_EQ(folderFiles(folder.path()), files) << ranks << " ranks";
        for (const std::string& name : files) {
            // EXPECT_TRUE on the comparison keeps a mismatch from printing two binary files into
            // the log; the file's name is said instead.
            EXPECT_TRUE(readWholeFile(folder.path() / name) == readWholeFile(alone.path() / name))
                << ranks << " ranks: " << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Renders, ClusterRenderTest, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Rank 0 alone says a refusal, once, and the other ranks write nothing.
TEST(ClusterRefusalTest, SaidOnceByRankZero)
{
    // In turn: an output name already taken, a refused resolution, and a target view that is not
    // in the folder. The second argument of each differs and labels its failures.
    const std::vector<std::vector<std::string>> refused{
        {"bifurcation", "-o", "exists.png"},
        {"bifurcation", "resolutionX=5", "-o", "new.png"},
        {"mandelbrot", "--frames", "4", "--to", "missing.view", "-o", "zoom.png"},
    };
    for (const std::vector<std::string>& arguments : refused) {
        ScratchFolder folder;
        writeFile(folder.path() / "exists.png", "kept");
        const RenderRun run = runOnRanks(3, arguments, folder.path());
        EXPECT_NE(run.status, 0) << arguments[1];
        EXPECT_EQ(programLines(run.errorOutput).size(), 1u) << run.errorOutput;
        // The listing must be exactly the file put there before the run, so neither new.png nor a
        // frame of the sequence may appear.
        EXPECT_EQ(folderFiles(folder.path()), std::vector<std::string>{"exists.png"}) << arguments[1];
        EXPECT_EQ(readWholeFile(folder.path() / "exists.png"), "kept");
    }
}

// The processes of this test's job with the rank, found by the job's mark
// in their environment.
std::vector<pid_t> ranksMarked(const std::string& mark, int rank)
{
    std::vector<pid_t> found;
    // Open MPI sets this variable in the environment of each rank it starts.
    const std::string rankEntry = "OMPI_COMM_WORLD_RANK=" + std::to_string(rank);
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        // Under /proc the names made up of digits alone are processes; others, such as "self", are
        // passed over.
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const std::string environment = readWholeFile(entry.path() / "environ");
        std::vector<std::string> entries;
        std::istringstream in(environment);
        bool marked = false;
        bool ranked = false;
        // The entries of environ are separated by NUL bytes. Comparing whole entries keeps rank 1
        // from matching rank 10.
        for (std::string text; std::getline(in, text, '\0');) {
            marked = marked || text == mark;
            ranked = ranked || text == rankEntry;
        }
        // Both are needed: the launcher carries the mark but is no rank, and a rank 1 of some
        // other job lacks the mark.
        if (marked && ranked)
            found.push_back(static_cast<pid_t>(std::stoi(name)));
    }
    return found;
}

template <typename Condition>
bool within(std::chrono::seconds limit, Condition condition)
{
    // The condition is tried before the clock is looked at, so it runs at least once, and false is
    // returned only after a failed try past the deadline.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

bool isHidden(const std::string& name)
{
    return !name.empty() && name[0] == '.';
}

// A sequence whose rank 1 is killed: the job ends with a non-zero status
// and one line of the program, no temporary file is left, every frame
// written is the one process's; started again, it writes only the missing
// frames and leaves the others as they were.
TEST(ClusterFaultTest, KilledRankEndsTheJob)
{
    const std::vector<std::string> arguments{"mandelbrot",
                                             "resolutionX=200",
                                             "resolutionY=150",
                                             "iterations=20000",
                                             "xMin=-0.76",
                                             "xMax=-0.72",
                                             "yMin=0.08",
                                             "yMax=0.12",
                                             "--frames",
                                             "24",
                                             "--to",
                                             "target.view",
                                             "-o",
                                             "zoom.png",
                                             "--threads",
                                             "1",
                                             "--quiet"};
    ScratchFolder folder;
    writeFile(folder.path() / "target.view", kTargetView);
    const std::string mark = "VORLIX_CLUSTER_TEST_JOB=" + std::to_string(getpid());
    // Set before the launch because the job inherits its environment at that moment. The process
    // id in the value tells this run's job from another run of the same test.
    setenv("VORLIX_CLUSTER_TEST_JOB", std::to_string(getpid()).c_str(), 1);
    RenderProcess job(VORLIX_MPIEXEC, onRanks(3, arguments), folder.path());
    // The running job keeps its own copy; the later runs of this test start without the mark.
    unsetenv("VORLIX_CLUSTER_TEST_JOB");
    ASSERT_TRUE(job.started());
    // Should the test end early, the launcher ends its ranks on SIGTERM
    // (on SIGKILL it could not, and they would run on).
    struct EndJob {
        RenderProcess& job;
        bool waited = false;
        // ender is declared after job and folder and so is destroyed first, while both still
        // exist. Once the test has waited itself, waited keeps this from signalling and waiting a
        // second time.
        ~EndJob()
        {
            if (!waited) {
                job.signal(SIGTERM);
                job.wait();
            }
        }
    } ender{job};
    // A finished frame's name starts with "zoom-". Waiting for one ensures the kill falls after
    // the work has begun and leaves a frame to check.
    const auto aFrameWritten = [&] {
        for (const std::string& name : folderFiles(folder.path())) {
            if (name.rfind("zoom-", 0) == 0)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(within(std::chrono::seconds(120), aFrameWritten));
    std::vector<pid_t> victims;
    // The assignment inside the condition keeps the last list found, so victims is filled when the
    // wait succeeds.
    ASSERT_TRUE(within(std::chrono::seconds(30), [&] { return !(victims = ranksMarked(mark, 1)).empty(); }));
    for (pid_t victim : victims)
        kill(victim, SIGKILL);
    const RenderRun ended = job.wait();
    ender.waited = true;
    EXPECT_NE(ended.status, 0);
    // The launcher reports the killed rank in words of its own, so only the program's lines are
    // counted.
    EXPECT_EQ(programLines(ended.errorOutput).size(), 1u) << ended.errorOutput;

    std::vector<std::string> written = folderFiles(folder.path());
    for (const std::string& name : written)
        EXPECT_FALSE(isHidden(name)) << name << " left behind";
    // A complete folder holds 24 frames and target.view, 25 files. Fewer means that the second
    // start still has frames to write.
    ASSERT_LT(written.size(), 25u) << "the job ended before its last frame";

    ScratchFolder alone;
    writeFile(alone.path() / "target.view", kTargetView);
    const RenderRun reference = runAlone(arguments, alone.path());
    ASSERT_EQ(reference.status, 0) << reference.errorOutput;
    std::vector<std::pair<std::string, ino_t>> kept;
    for (const std::string& name : written) {
        if (name == "target.view")
            continue;
        EXPECT_TRUE(readWholeFile(folder.path() / name) == readWholeFile(alone.path() / name)) << name;
        struct stat info {};
        stat((folder.path() / name).c_str(), &info);
        // The inode is kept because equal bytes alone could not tell a frame left in place from
        // one computed again and renamed over it.
        kept.emplace_back(name, info.st_ino);
    }

    // The same command in the same folder: a sequence goes on past the frames it finds, whereas a
    // single picture's existing name is refused.
    const RenderRun again = runOnRanks(3, arguments, folder.path());
    ASSERT_EQ(again.status, 0) << again.errorOutput;
    EXPECT_EQ(folderFiles(folder.path()), folderFiles(alone.path()));
    for (const std::string& name : folderFiles(alone.path()))
        EXPECT_TRUE(readWholeFile(folder.path() / name) == readWholeFile(alone.path() / name)) << name;
    for (const auto& [name, inode] : kept) {
        struct stat info {};
        stat((folder.path() / name).c_str(), &info);
        EXPECT_EQ(info.st_ino, inode) << name << " was written again";
    }
}

} // namespace
