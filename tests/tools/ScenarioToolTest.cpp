// The vorlix-scenario command line: usage errors, a scenario that passes
// and one that fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "platform/dos/ThreadRegistry.h"
#include "scenario/ScenarioTool.h"
#include "tools/ScenarioFixture.h"
#include "tools/ScenarioTestClasses.h"

namespace {

struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    const char* message;
};

class ScenarioUsageTest : public ::testing::TestWithParam<UsageCase> {};

TEST_P(ScenarioUsageTest, GivesStatusTwoAndSaysWhy)
{
    const UsageCase& c = GetParam();
    ScenarioWindowClasses classes = ScenarioTestClasses::make();
    std::ostringstream out;
    std::ostringstream err;
    // Status 2 is kept for a wrong command line; a scenario that ran gives 0 when it passes and 1
    // when it fails.
    EXPECT_EQ(ScenarioTool(classes).run(c.args, out, err), 2);
    EXPECT_TRUE(holds(err.str(), c.message));
    EXPECT_TRUE(holds(err.str(), "usage: vorlix-scenario FILE"));
    EXPECT_EQ(out.str(), "");
}

INSTANTIATE_TEST_SUITE_P(
    UsageTable, ScenarioUsageTest,
    ::testing::Values(UsageCase{"NoFile", {}, "no scenario file given"},
                      UsageCase{"TwoFiles", {"a.vsc", "b.vsc"}, "give exactly one scenario file"},
                      UsageCase{"View", {"--view", "a.vsc"}, "the view is not yet available"},
                      UsageCase{"UnknownOption", {"--fast"}, "unknown option --fast"},
                      UsageCase{"MissingFile", {"/nonexistent/startup.vsc"}, "cannot read /nonexistent/startup.vsc"}),
    [](const auto& info) { return std::string(info.param.name); });

// One scenario text with its exit status and the complete text expected on out, compared exactly
// and not just searched for.
struct FileCase {
    const char* name;
    const char* scenario;
    int status;
    const char* output;
};

class ScenarioFileTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(ScenarioFileTest, RunsTheFileAndGivesItsStatus)
{
    const FileCase& c = GetParam();
    // The process id and the case name keep test processes that run at the same time from sharing
    // a file.
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("vorlix-" + std::to_string(getpid()) + "-" + c.name + ".vsc");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the tool reads it.
    std::ofstream(path) << c.scenario;
    ScenarioWindowClasses classes = ScenarioTestClasses::make();
    std::ostringstream out;
    std::ostringstream err;
    // The setting is the wait timeout in milliseconds, kept short for the row whose title never
    // matches.
    EXPECT_EQ(ScenarioTool(classes, ScenarioSettings{500}).run({path.string()}, out, err), c.status);
    std::filesystem::remove(path);
    EXPECT_EQ(out.str(), c.output);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(ThreadRegistry::instance().liveThreads(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    FileTable, ScenarioFileTest,
    ::testing::Values(FileCase{"Passes", "# start and end\r\nstart\r\nclose-main\r\nexpect-exit 0 30\r\n", 0,
                               "2: start\n3: close-main\n4: expect-exit 0 30\n"},
                      FileCase{"Fails", "start\nexpect-main-title Vorlix\nclose-main\n", 1,
                               "1: start\n2: expect-main-title Vorlix\n"
                               "line 2 failed: expect-main-title Vorlix\n  seen: \"Vorlix  - - V0.09\"\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
