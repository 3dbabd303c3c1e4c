// Verbs on the bitmap the clipboard holds: its size, and its pels written
// to a file.
#pragma once

#include "scenario/VerbTable.h"

class ClipboardVerbs {
public:
    static void addTo(VerbTable& table);

private:
    static VerbResult expectClipboard(ScenarioContext& context, const VerbArguments& args);
    static VerbResult dumpClipboard(ScenarioContext& context, const VerbArguments& args);
};
