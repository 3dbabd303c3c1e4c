// Runs scenario text in-process against the application, with the test
// window classes, and checks that nothing of the application outlives a
// test. Files a test writes go to a scratch folder of its own, removed
// afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "scenario/ScenarioRunner.h"

class ScenarioFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs TEXT as a whole scenario file.
    ScenarioStatus run(const std::string& text);
    // Runs one more line, leaving the application running for a look.
    VerbOutcome line(const std::string& text);
    std::string output() const { return out_.str(); }

    // The test's scratch folder (made on first use) and a file in it.
    std::filesystem::path scratchDirectory();
    std::string scratchPath(const std::string& name);
    // The bytes of a file, empty when it cannot be read.
    static std::string contents(const std::string& path);

    // Waits and expectations that give no SECONDS fail after this long:
    // generous, so that a starved machine still sees what it waits for.
    static constexpr int TIMEOUT_MS = 30000;
    // The same for tests whose last line is meant to fail: they wait with
    // SECONDS for what must happen before it.
    static constexpr int FAILING_TIMEOUT_MS = 1000;
    virtual int waitTimeoutMs() const { return TIMEOUT_MS; }

    ScenarioWindowClasses classes;
    std::unique_ptr<ScenarioRunner> runner;

private:
    std::ostringstream out_;
    int lineNumber_ = 0;
};

// True when TEXT holds PART; prints both when not.
::testing::AssertionResult holds(const std::string& text, const std::string& part);
