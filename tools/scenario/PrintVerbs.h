// The print verb: shows a part of the application's state on the output,
// for looking at while writing a scenario.
#pragma once

#include "platform/win/WinTypes.h"
#include "scenario/VerbTable.h"

class PrintVerbs {
public:
    static void addTo(VerbTable& table);

private:
    static VerbResult print(ScenarioContext& context, const VerbArguments& args);

    static void printTitles(ScenarioContext& context);
    static void printWindows(ScenarioContext& context);
    static void printDialog(ScenarioContext& context);
    static void printItemDialog(ScenarioContext& context, HWND dialog, USHORT focusId);
    static void printBeeps(ScenarioContext& context);
    static void printClipboard(ScenarioContext& context);
    static void printMemory(ScenarioContext& context);
};
