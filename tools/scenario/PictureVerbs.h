// Verbs on the pictures of plot windows and on what their clients show.
// Picture coordinates count from the lower left.
#pragma once

#include "scenario/AppInspector.h"
#include "scenario/VerbTable.h"

class PictureVerbs {
public:
    static void addTo(VerbTable& table);

private:
    static VerbResult expectPicture(ScenarioContext& context, const VerbArguments& args);
    static VerbResult expectPel(ScenarioContext& context, const VerbArguments& args);
    static VerbResult dumpPicture(ScenarioContext& context, const VerbArguments& args);
    static VerbResult dumpWindow(ScenarioContext& context, const VerbArguments& args);
    static VerbWait pictureWait(const PictureInfo& picture);
};
