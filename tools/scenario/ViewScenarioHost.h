// Runs a scenario beside the Qt view: Qt's event loop in the process's
// main thread with the desktop view attached, the scenario on a second
// thread, acting through the driver and the input router exactly as it
// does headless. The desktop gets the view's metrics (borders, title bar,
// icon size, dialog font cell), measured from the real widgets as the
// program measures them; its size stays the scenario's. After each line
// the scenario waits until the view has had time to show what the line
// did. The loop ends when the scenario has finished.
#pragma once

#include "scenario/ScenarioTool.h"

class ViewScenarioHost {
public:
    // Makes the QApplication (PROGRAM names it; Qt gets no other
    // arguments), attaches the view and runs SCENARIO on a thread of its
    // own; returns SCENARIO's status once it has returned.
    static int run(const char* program, const ScenarioTool::Scenario& scenario);
    // The same in a process whose QApplication exists.
    static int runBesideView(const ScenarioTool::Scenario& scenario);

    // How many of the view's frames pass after each line.
    static constexpr int FRAMES_PER_LINE = 3;
};
