// vorlix-scenario [--view] FILE: runs a scenario against the application,
// headless or with the Qt view showing it.
#include <iostream>
#include <string>
#include <vector>

#include "scenario/ScenarioTool.h"
#ifdef VORLIX_WITH_VIEW
#include "scenario/ViewScenarioHost.h"
#endif

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    ScenarioWindowClasses classes = ScenarioWindowClasses::application();
    ScenarioTool::ViewHost viewHost;
#ifdef VORLIX_WITH_VIEW
    viewHost = [program = argv[0]](const ScenarioTool::Scenario& scenario) {
        return ViewScenarioHost::run(program, scenario);
    };
#endif
    return ScenarioTool(classes, {}, viewHost).run(args, std::cout, std::cerr);
}
