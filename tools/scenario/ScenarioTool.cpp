/*
 * Checks the arguments, opens the scenario file and wraps the run in a callable that is either
 * called directly or handed to the view host; the runner's status becomes the exit status.
 */
#include "scenario/ScenarioTool.h"

#include <fstream>
#include <utility>

ScenarioTool::ScenarioTool(const ScenarioWindowClasses& classes, ScenarioSettings settings, ViewHost viewHost)
    : classes_(classes), settings_(settings), viewHost_(std::move(viewHost))
{
}

int ScenarioTool::usageError(std::ostream& err, const std::string& problem) const
{
    err << "vorlix-scenario: " << problem << "\nusage: vorlix-scenario " << (viewHost_ ? "[--view] " : "")
        << "FILE" << std::endl;
    return static_cast<int>(ScenarioStatus::UsageError);
}

// Checks the command line, then runs the one scenario file it names,
// headless or beside the view.
int ScenarioTool::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) const
{
    bool withView = !args.empty() && args.front() == "--view";
    if (withView && !viewHost_)
        return usageError(err, "the view is not yet available");
    // Only a leading --view is dropped, so "FILE --view" counts as two files and is refused.
    std::vector<std::string> files(args.begin() + (withView ? 1 : 0), args.end());
    if (files.size() != 1)
        return usageError(err, files.empty() ? "no scenario file given" : "give exactly one scenario file");
    const std::string& path = files.front();
    if (path.size() > 1 && path.front() == '-')
        return usageError(err, "unknown option " + path);
    std::ifstream file(path);
    if (!file)
        return usageError(err, "cannot read " + path);
    // Captures the open stream and the output by reference, so the host must call it before
    // returning, and only once, since a run reads the stream forward without rewinding.
    Scenario scenario = [&](const ViewHooks& hooks) {
        ScenarioRunner runner(classes_, out, settings_);
        runner.setAfterLine(hooks.afterLine);
        runner.setDesktopSetup(hooks.desktopSetup);
        return static_cast<int>(runner.run(file));
    };
    return withView ? viewHost_(scenario) : scenario({});
}
