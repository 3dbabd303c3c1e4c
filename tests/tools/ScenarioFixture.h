// Runs scenario text in-process against the application, with the test
// window classes, and checks that nothing of the application outlives a
// test.
#pragma once

#include <gtest/gtest.h>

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

    // Waits and expectations that give no SECONDS fail after this long.
    static constexpr int TIMEOUT_MS = 1000;

    ScenarioWindowClasses classes;
    std::unique_ptr<ScenarioRunner> runner;

private:
    std::ostringstream out_;
    int lineNumber_ = 0;
};

// True when TEXT holds PART; prints both when not.
::testing::AssertionResult holds(const std::string& text, const std::string& part);
