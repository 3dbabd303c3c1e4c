/*
 * Gives each test its own runner over the probe window classes and one text stream, and takes it
 * down with leak checks. SetUp builds the runner, run() and line() feed it scenario text, and the
 * runner reports into the stream that output() reads. TearDown has to stop the application before
 * it counts what is left and removes the scratch folder.
 */
#include "tools/ScenarioFixture.h"

#include <fstream>
#include <iterator>

#include <unistd.h>

#include "platform/dos/ThreadRegistry.h"
#include "platform/gpi/GpiApi.h"
#include "support/TestPatternWindow.h"
#include "tools/DialogProbeWindow.h"
#include "tools/InputProbeWindow.h"
#include "tools/ScenarioTestClasses.h"

void ScenarioFixture::SetUp()
{
    // These records are static and outlive a test, so they are emptied before the next runner
    // exists.
    TestPatternWindow::jobsReleased = 0;
    InputProbeWindow::clear();
    DialogProbeWindow::clear();
    classes = ScenarioTestClasses::make();
    runner = std::make_unique<ScenarioRunner>(classes, out_, ScenarioSettings{waitTimeoutMs()});
}

void ScenarioFixture::TearDown()
{
    runner->finish();
    runner.reset();
    // The counts mean something only now: a running application still owns threads and graphics
    // objects.
    EXPECT_EQ(ThreadRegistry::instance().liveThreads(), 0u) << "a thread outlived the scenario";
    EXPECT_EQ(gpiLiveObjects(), 0) << "a graphics object outlived the scenario";
    EXPECT_EQ(output().find("left behind"), std::string::npos) << output();
    std::filesystem::remove_all(scratchDirectory());
}

std::filesystem::path ScenarioFixture::scratchDirectory()
{
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "-" + test->name();
    // Names of parameterised tests contain slashes, which would otherwise split the folder name
    // into nested folders.
    for (char& c : name)
        c = c == '/' ? '-' : c;
    return std::filesystem::temp_directory_path() / ("vorlix-scenario-" + std::to_string(getpid()) + "-" + name);
}

std::string ScenarioFixture::scratchPath(const std::string& name)
{
    std::filesystem::create_directories(scratchDirectory());
    return (scratchDirectory() / name).string();
}

std::string ScenarioFixture::contents(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

ScenarioStatus ScenarioFixture::run(const std::string& text)
{
    std::istringstream scenario(text);
    return runner->run(scenario);
}

VerbOutcome ScenarioFixture::line(const std::string& text)
{
    // Numbers start at 1 and advance for failing lines too; run() leaves this count alone.
    return runner->runLine(++lineNumber_, text);
}

::testing::AssertionResult holds(const std::string& text, const std::string& part)
{
    if (text.find(part) != std::string::npos)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << part << "\" is not in:\n" << text;
}
