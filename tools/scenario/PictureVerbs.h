// Verbs on the pictures of plot windows and on what their clients show.
// Picture coordinates count from the lower left.
#pragma once

#include <optional>

#include "scenario/PortableImage.h"
#include "scenario/VerbTable.h"

class PictureVerbs {
public:
    static void addTo(VerbTable& table);

private:
    static VerbResult expectPicture(ScenarioContext& context, const VerbArguments& args);
    static VerbResult expectPel(ScenarioContext& context, const VerbArguments& args);
    static VerbResult dumpPicture(ScenarioContext& context, const VerbArguments& args);
    static VerbResult dumpWindow(ScenarioContext& context, const VerbArguments& args);

    // The pels of a bitmap: bits for one bit per pel, colours otherwise.
    static std::optional<PelGrid> readBitmap(HBITMAP bitmap);
    static VerbResult writeGrid(const std::string& path, const PelGrid& grid);
};
