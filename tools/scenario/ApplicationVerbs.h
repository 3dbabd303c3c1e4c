// Verbs on the application as a whole: the desktop, starting, the main
// window and its status line, opening windows by class, the main menu, the end, fault injection,
// display formats and pauses.
#pragma once

#include "scenario/VerbTable.h"

class ApplicationVerbs {
public:
    static void addTo(VerbTable& table);

private:
    static VerbResult desktop(ScenarioContext& context, const VerbArguments& args);
    static VerbResult start(ScenarioContext& context, const VerbArguments& args);
    static VerbResult expectMainTitle(ScenarioContext& context, const VerbArguments& args);
    static VerbResult expectMainFrame(ScenarioContext& context, const VerbArguments& args);
    static VerbResult expectStatus(ScenarioContext& context, const VerbArguments& args);
    static VerbResult open(ScenarioContext& context, const VerbArguments& args);
    static VerbResult menu(ScenarioContext& context, const VerbArguments& args);
    static VerbResult closeMain(ScenarioContext& context, const VerbArguments& args);
    static VerbResult expectExit(ScenarioContext& context, const VerbArguments& args);
    static VerbResult memoryLimit(ScenarioContext& context, const VerbArguments& args);
    static VerbResult fail(ScenarioContext& context, const VerbArguments& args);
    static VerbResult waitFailed(ScenarioContext& context, const VerbArguments& args);
    static VerbResult displayFormats(ScenarioContext& context, const VerbArguments& args);
    static VerbResult sleep(ScenarioContext& context, const VerbArguments& args);
};
