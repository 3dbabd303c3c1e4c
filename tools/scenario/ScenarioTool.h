// The command line of vorlix-scenario: `vorlix-scenario FILE` runs the
// scenario in FILE; `vorlix-scenario --view FILE` runs it the same way
// with the Qt view showing the application, where the program has a view
// host. Status 0 when it passed, 1 when a line failed, 2 for a usage error.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "scenario/ScenarioRunner.h"

class ScenarioTool {
public:
    // What a view host gives the scenario it runs: a wait after each line
    // until the view shows what the line did, and the view's metrics
    // written on the desktop when the application starts. Headless, none.
    struct ViewHooks {
        std::function<void()> afterLine;
        std::function<void()> desktopSetup;
    };
    // Runs the scenario with the hooks that are set; returns its status.
    using Scenario = std::function<int(const ViewHooks& hooks)>;
    // Runs the scenario it is given beside the view; returns its status.
    using ViewHost = std::function<int(const Scenario& scenario)>;

    explicit ScenarioTool(const ScenarioWindowClasses& classes, ScenarioSettings settings = {},
                          ViewHost viewHost = {});

    // ARGS are the command line's arguments after the program name.
    int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) const;

private:
    int usageError(std::ostream& err, const std::string& problem) const;

    const ScenarioWindowClasses& classes_;
    ScenarioSettings settings_;
    ViewHost viewHost_;
};
