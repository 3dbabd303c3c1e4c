// Verbs of the pointer and the keyboard. Pointer positions are in the
// coordinates of the plot window's client; keys go to the focus window.
// Each returns once the application has handled what the input caused.
#pragma once

#include "platform/win/WinTypes.h"
#include "scenario/VerbTable.h"

class HeadlessDriver;

class PointerVerbs {
public:
    static void addTo(VerbTable& table);

private:
    // A driver action at a point of a client window; true when taken.
    using PointAction = bool (HeadlessDriver::*)(HWND hwnd, LONG x, LONG y);

    static VerbResult move(ScenarioContext& context, const VerbArguments& args);
    static VerbResult moveOff(ScenarioContext& context, const VerbArguments& args);
    static VerbResult buttonDown(ScenarioContext& context, const VerbArguments& args);
    static VerbResult buttonUp(ScenarioContext& context, const VerbArguments& args);
    static VerbResult click(ScenarioContext& context, const VerbArguments& args);
    static VerbResult doubleClick(ScenarioContext& context, const VerbArguments& args);
    static VerbResult drag(ScenarioContext& context, const VerbArguments& args);
    static VerbResult key(ScenarioContext& context, const VerbArguments& args);

    // Runs ACTION at the point the arguments TITLE X Y name.
    static VerbResult atPoint(ScenarioContext& context, const VerbArguments& args, PointAction action);
    static VerbResult outcome(bool accepted);
};
