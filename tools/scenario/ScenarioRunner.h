// Runs a scenario against the application, headless and in-process, acting
// as its user one line at a time. Each line that runs is echoed as
// "N: line"; the first failure prints the line number, the line and what
// was seen instead, and ends the application. When every line has run the
// application is closed as its user would close it, unless it has ended.
#pragma once

#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <utility>

#include "platform/testing/HeadlessDriver.h"
#include "scenario/ScenarioContext.h"
#include "scenario/ScenarioParser.h"
#include "scenario/VerbTable.h"

// The exit status of a run.
enum class ScenarioStatus { Passed = 0, Failed = 1, UsageError = 2 };

class ScenarioRunner {
public:
    ScenarioRunner(const ScenarioWindowClasses& classes, std::ostream& out, ScenarioSettings settings = {});

    ScenarioRunner(const ScenarioRunner&) = delete;
    ScenarioRunner& operator=(const ScenarioRunner&) = delete;

    // Runs every line of SCENARIO, then finishes.
    ScenarioStatus run(std::istream& scenario);
    // Runs line NUMBER; after a failure the application has been ended and
    // further lines are refused.
    VerbOutcome runLine(int number, const std::string& text);
    // Closes the application unless it has ended and checks that it left
    // no thread, window, queue or graphics object behind.
    ScenarioStatus finish();

    HeadlessDriver& driver() { return driver_; }

    // Called on the runner's thread after each line has run, before a
    // failure ends the application: a view waits there until it shows
    // what the line did. None by default.
    void setAfterLine(std::function<void()> afterLine) { afterLine_ = std::move(afterLine); }
    // Called on the fresh desktop when the application starts: a view
    // writes its metrics there. None by default (the headless metrics).
    void setDesktopSetup(std::function<void()> setup) { driver_.setDesktopSetup(std::move(setup)); }

    // Every verb of the scenario format.
    static VerbTable verbs();

private:
    VerbResult execute(const ScenarioLine& line);
    VerbResult prepare(const Verb& verb);
    void reportFailure(int number, const std::string& text, const std::string& detail);
    // Ends the application; what it left behind, empty when nothing.
    std::string endApplication();

    HeadlessDriver driver_;
    ScenarioContext context_;
    VerbTable verbs_;
    std::ostream& out_;
    std::function<void()> afterLine_;
    bool failed_ = false;
};
