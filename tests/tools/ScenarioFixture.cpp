#include "tools/ScenarioFixture.h"

#include "platform/dos/ThreadRegistry.h"
#include "platform/gpi/GpiApi.h"
#include "support/TestPatternWindow.h"
#include "tools/InputProbeWindow.h"
#include "tools/ScenarioTestClasses.h"

void ScenarioFixture::SetUp()
{
    TestPatternWindow::jobsReleased = 0;
    InputProbeWindow::clear();
    classes = ScenarioTestClasses::make();
    runner = std::make_unique<ScenarioRunner>(classes, out_, ScenarioSettings{TIMEOUT_MS});
}

void ScenarioFixture::TearDown()
{
    runner->finish();
    runner.reset();
    EXPECT_EQ(ThreadRegistry::instance().liveThreads(), 0u) << "a thread outlived the scenario";
    EXPECT_EQ(gpiLiveObjects(), 0) << "a graphics object outlived the scenario";
    EXPECT_EQ(output().find("left behind"), std::string::npos) << output();
}

ScenarioStatus ScenarioFixture::run(const std::string& text)
{
    std::istringstream scenario(text);
    return runner->run(scenario);
}

VerbOutcome ScenarioFixture::line(const std::string& text)
{
    return runner->runLine(++lineNumber_, text);
}

::testing::AssertionResult holds(const std::string& text, const std::string& part)
{
    if (text.find(part) != std::string::npos)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << part << "\" is not in:\n" << text;
}
