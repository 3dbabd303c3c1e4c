// vorlix-scenario FILE: runs a scenario against the headless application.
#include <iostream>
#include <string>
#include <vector>

#include "scenario/ScenarioTool.h"

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    ScenarioWindowClasses classes = ScenarioWindowClasses::application();
    return ScenarioTool(classes).run(args, std::cout, std::cerr);
}
