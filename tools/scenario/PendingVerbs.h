// Verbs of the scenario format whose parts of the application do not exist
// yet (dialogs, popup menus, files, the clipboard): a line using one fails,
// saying so. Each moves to its own group once it has a handler.
#pragma once

#include "scenario/VerbTable.h"

class PendingVerbs {
public:
    static void addTo(VerbTable& table);

private:
    static VerbResult notYetAvailable(ScenarioContext& context, const VerbArguments& args);
};
