// What the verb handlers of one scenario run share: the driver and the
// inspector of the application, the window classes, the output, the
// timeout, the counts of beeps and alarms already expected and the answer
// waiting for the next file dialog.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "platform/testing/HeadlessDriver.h"
#include "scenario/AppInspector.h"
#include "scenario/ScenarioWindowClasses.h"
#include "scenario/VerbResult.h"

struct ScenarioSettings {
    // Of waits and expectations that give no SECONDS: generous, so that a
    // starved machine still sees what it waits for; only an expectation
    // that fails on something still changing waits this long.
    int timeoutMs = 60000;
};

class ScenarioContext {
public:
    ScenarioContext(HeadlessDriver& driver, const ScenarioWindowClasses& classes, std::ostream& out,
                    ScenarioSettings settings);

    HeadlessDriver& driver() { return driver_; }
    AppInspector& inspector() { return inspector_; }
    const ScenarioWindowClasses& windowClasses() const { return classes_; }
    std::ostream& out() { return out_; }
    int timeoutMs() const { return settings_.timeoutMs; }

    // Runs CHECK until it passes or TIMEOUTMS have passed; its last result.
    // A file dialog that opens meanwhile gets the waiting answer.
    VerbResult poll(const std::function<VerbResult()>& check, int timeoutMs);
    VerbResult poll(const std::function<VerbResult()>& check) { return poll(check, timeoutMs()); }
    // Runs CHECK once, after the application has become idle (and a file
    // dialog has had the waiting answer): for checks that nothing happened.
    VerbResult lookOnce(const std::function<VerbResult()>& check);

    // Runs CHECK on the plot window NAME, failing while there is none.
    VerbResult onWindow(const std::string& name, const std::function<VerbResult(const PlotWindowInfo&)>& check);
    // The failure of a verb that needs a plot window NAME when none exists.
    static VerbResult noWindow(const std::string& name);

    // The next file dialog ends with PATH (a full file name), or is
    // cancelled when PATH is empty.
    void setFileAnswer(const std::string& path) { fileAnswer_ = path; }
    // Gives the waiting answer to the file dialog open now, if both exist;
    // fails when the dialog refuses it.
    VerbResult answerFileDialog();

    // Beeps and alarms counted by earlier expect-beeps and expect-alarms.
    std::size_t beepsExpected = 0;
    std::size_t alarmsExpected = 0;

private:
    HeadlessDriver& driver_;
    AppInspector inspector_;
    const ScenarioWindowClasses& classes_;
    std::ostream& out_;
    ScenarioSettings settings_;
    std::optional<std::string> fileAnswer_;
};
