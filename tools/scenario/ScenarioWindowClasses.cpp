#include "scenario/ScenarioWindowClasses.h"

#include "calc/bifurcation/LogisticMapWindow.h"
#include "calc/liapunov/LiapunovWindow.h"
#include "scenario/RecordStarter.h"

#include <utility>

ScenarioWindowClasses ScenarioWindowClasses::application()
{
    ScenarioWindowClasses classes;
    RecordStarter<LogisticMapParams> logisticMap(LogisticMapWindow::runWindowThread, 128000,
                                                 RecordLifetime::DeletedByThread);
    logisticMap.field("lambdaMin", &LogisticMapParams::lambdaMin)
        .field("lambdaMax", &LogisticMapParams::lambdaMax)
        .field("resolutionX", &LogisticMapParams::resolutionX)
        .field("resolutionY", &LogisticMapParams::resolutionY)
        .field("transientIterations", &LogisticMapParams::transientIterations)
        .field("plotIterations", &LogisticMapParams::plotIterations)
        .field("clipFrom", &LogisticMapParams::clipFrom)
        .field("clipTo", &LogisticMapParams::clipTo);
    classes.add("LogisticMapWindow", logisticMap);
    RecordStarter<LiapunovParams> liapunov(LiapunovWindow::runWindowThread, 128000, RecordLifetime::DeletedByThread);
    liapunov.field("lambdaMin", &LiapunovParams::lambdaMin)
        .field("lambdaMax", &LiapunovParams::lambdaMax)
        .field("resolutionX", &LiapunovParams::resolutionX)
        .field("resolutionY", &LiapunovParams::resolutionY)
        .field("periodT", &LiapunovParams::periodT)
        .field("clipFrom", &LiapunovParams::clipFrom)
        .field("clipTo", &LiapunovParams::clipTo);
    classes.add("LiapunovWindow", liapunov);
    return classes;
}

void ScenarioWindowClasses::add(const std::string& className, Starter starter)
{
    starters_[className] = std::move(starter);
}

OpenResult ScenarioWindowClasses::open(const std::string& className, const std::vector<FieldSetting>& settings) const
{
    auto it = starters_.find(className);
    if (it == starters_.end()) {
        std::string known;
        for (const std::string& name : names())
            known += (known.empty() ? "" : ", ") + name;
        return {0, "no window class " + className + " (known: " + (known.empty() ? "none" : known) + ")"};
    }
    return it->second(settings);
}

std::vector<std::string> ScenarioWindowClasses::names() const
{
    std::vector<std::string> list;
    for (const auto& [name, starter] : starters_)
        list.push_back(name);
    return list;
}
