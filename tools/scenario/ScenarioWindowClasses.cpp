/*
 * Maps class names to functions that start a window thread. The application table is filled once
 * by name, then open looks up the name and passes the field settings to the stored starter, whose
 * result goes back unchanged. An unknown name starts nothing and yields an error listing the names
 * that would work. Users such as ScenarioTool keep a reference to the table, so it must outlive
 * them.
 */
#include "scenario/ScenarioWindowClasses.h"

#include "calc/autocorrelation/AutocorrelationWindow.h"
#include "calc/bifurcation/LogisticMapWindow.h"
#include "calc/construction/GraphicConstructionWindow.h"
#include "calc/density/InvariantDensityWindow.h"
#include "calc/liapunov/LiapunovWindow.h"
#include "calc/mandelbrot/MandelbrotWindow.h"
#include "calc/spectrum/PowerSpectrumWindow.h"
#include "scenario/RecordStarter.h"

#include <utility>

// Builds a fresh table on each call, so a caller can add classes to its own copy without changing
// another's. An entry joins a thread function, the parameter record type it expects and the field
// list for that record; these three must belong to the same class, or settings would reach the
// wrong record.
ScenarioWindowClasses ScenarioWindowClasses::application()
{
    ScenarioWindowClasses classes;
    classes.add("LogisticMapWindow", RecordStarter<LogisticMapParams>(LogisticMapWindow::runWindowThread, 128000,
                                                                      RecordLifetime::DeletedByThread)
                                         .fields(logisticMapFields()));
    classes.add("LiapunovWindow",
                RecordStarter<LiapunovParams>(LiapunovWindow::runWindowThread, 128000, RecordLifetime::DeletedByThread)
                    .fields(liapunovFields()));
    // The size comes from the window class's own constant, where the other entries pass 128000, so
    // a change there needs no edit here.
    classes.add("PowerSpectrumWindow", RecordStarter<PowerSpectrumParams>(PowerSpectrumWindow::runWindowThread,
                                                                          PowerSpectrumWindow::WINDOW_STACK,
                                                                          RecordLifetime::DeletedByThread)
                                           .fields(powerSpectrumFields()));
    classes.add("InvariantDensityWindow",
                RecordStarter<InvariantDensityParams>(InvariantDensityWindow::runWindowThread, 128000,
                                                      RecordLifetime::DeletedByThread)
                    .fields(invariantDensityFields()));
    classes.add("AutocorrelationWindow",
                RecordStarter<AutocorrelationParams>(AutocorrelationWindow::runWindowThread, 128000,
                                                     RecordLifetime::DeletedByThread)
                    .fields(autocorrelationFields()));
    classes.add("GraphicConstructionWindow",
                RecordStarter<GraphicConstructionParams>(GraphicConstructionWindow::runWindowThread, 128000,
                                                         RecordLifetime::DeletedByThread)
                    .fields(graphicConstructionFields()));
    classes.add("MandelbrotWindow", RecordStarter<MandelbrotParams>(MandelbrotWindow::runWindowThread, 128000,
                                                                    RecordLifetime::DeletedByThread)
                                        .fields(mandelbrotFields()));
    return classes;
}

// The starter must hold a function: open calls it unchecked, and an empty std::function throws
// when called.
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
        // Thread 0 goes with the error text. With an empty table the text ends in "(known: none)".
        return {0, "no window class " + className + " (known: " + (known.empty() ? "none" : known) + ")"};
    }
    return it->second(settings);
}

// The map keeps its keys sorted, so the list is alphabetical whatever the order of the add calls.
std::vector<std::string> ScenarioWindowClasses::names() const
{
    std::vector<std::string> list;
    for (const auto& [name, starter] : starters_)
        list.push_back(name);
    return list;
}
