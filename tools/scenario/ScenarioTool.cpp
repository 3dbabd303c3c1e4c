#include "scenario/ScenarioTool.h"

#include <fstream>

ScenarioTool::ScenarioTool(const ScenarioWindowClasses& classes, ScenarioSettings settings)
    : classes_(classes), settings_(settings)
{
}

int ScenarioTool::usageError(std::ostream& err, const std::string& problem)
{
    err << "vorlix-scenario: " << problem << "\nusage: vorlix-scenario FILE" << std::endl;
    return static_cast<int>(ScenarioStatus::UsageError);
}

// Checks the command line, then runs the one scenario file it names.
int ScenarioTool::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) const
{
    if (!args.empty() && args.front() == "--view")
        return usageError(err, "the view is not yet available");
    if (args.size() != 1)
        return usageError(err, args.empty() ? "no scenario file given" : "give exactly one scenario file");
    const std::string& path = args.front();
    if (path.size() > 1 && path.front() == '-')
        return usageError(err, "unknown option " + path);
    std::ifstream file(path);
    if (!file)
        return usageError(err, "cannot read " + path);
    ScenarioRunner runner(classes_, out, settings_);
    return static_cast<int>(runner.run(file));
}
