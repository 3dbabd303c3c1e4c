// The command line of vorlix-scenario: `vorlix-scenario FILE` runs the
// scenario in FILE. Status 0 when it passed, 1 when a line failed, 2 for a
// usage error.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "scenario/ScenarioRunner.h"

class ScenarioTool {
public:
    explicit ScenarioTool(const ScenarioWindowClasses& classes, ScenarioSettings settings = {});

    // ARGS are the command line's arguments after the program name.
    int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) const;

private:
    static int usageError(std::ostream& err, const std::string& problem);

    const ScenarioWindowClasses& classes_;
    ScenarioSettings settings_;
};
