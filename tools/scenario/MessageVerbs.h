// Verbs on message boxes: one with a text (and title) is open; pressing
// the button of the newest one.
#pragma once

#include "scenario/VerbTable.h"

class MessageVerbs {
public:
    static void addTo(VerbTable& table);

private:
    static VerbResult expectMessage(ScenarioContext& context, const VerbArguments& args);
    static VerbResult answerMessage(ScenarioContext& context, const VerbArguments& args);

    // The open message boxes as "TEXT" "TITLE", newest first.
    static std::string describeOpenBoxes(ScenarioContext& context);
};
