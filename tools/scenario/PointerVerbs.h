// Verbs of the pointer and the keyboard. Pointer positions are in the
// coordinates of the plot window's client; keys go to the focus window.
// Each returns once the application has handled what the input caused.
#pragma once

#include "platform/input/InputRouter.h"
#include "scenario/VerbTable.h"

class PointerVerbs {
public:
    static void addTo(VerbTable& table);

private:
    static VerbResult move(ScenarioContext& context, const VerbArguments& args);
    static VerbResult moveOff(ScenarioContext& context, const VerbArguments& args);
    static VerbResult click(ScenarioContext& context, const VerbArguments& args);
    static VerbResult doubleClick(ScenarioContext& context, const VerbArguments& args);
    static VerbResult drag(ScenarioContext& context, const VerbArguments& args);
    static VerbResult key(ScenarioContext& context, const VerbArguments& args);

    static VerbResult clickKind(ScenarioContext& context, const VerbArguments& args, ClickKind kind);
    // The result of an input the router took or refused, once the
    // application is idle again.
    static VerbResult settle(ScenarioContext& context, bool accepted);
};
