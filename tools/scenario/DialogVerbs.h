// Verbs on the active modal dialog (the newest open one) and its controls,
// which are named by their control ids: waiting for a dialog, typing,
// moving the focus, pressing buttons, moving sliders, and what the controls
// and the system menu show.
#pragma once

#include <functional>
#include <string>

#include "platform/win/WinTypes.h"
#include "scenario/VerbTable.h"

class DialogVerbs {
public:
    static void addTo(VerbTable& table);

private:
    static VerbResult waitDialog(ScenarioContext& context, const VerbArguments& args);
    static VerbResult type(ScenarioContext& context, const VerbArguments& args);
    static VerbResult focus(ScenarioContext& context, const VerbArguments& args);
    static VerbResult press(ScenarioContext& context, const VerbArguments& args);
    static VerbResult slider(ScenarioContext& context, const VerbArguments& args);
    static VerbResult expectText(ScenarioContext& context, const VerbArguments& args);
    static VerbResult expectCheck(ScenarioContext& context, const VerbArguments& args);
    static VerbResult expectReadOnly(ScenarioContext& context, const VerbArguments& args);
    static VerbResult expectNoDialog(ScenarioContext& context, const VerbArguments& args);
    static VerbResult expectSystemMenu(ScenarioContext& context, const VerbArguments& args);

    // What the line would act on: control ID of the active dialog. Fails,
    // saying what is missing, when there is no dialog or no such control.
    static VerbResult findControl(ScenarioContext& context, USHORT id);
    // Runs INPUT on the control that argument 0 names, if it exists; INPUT
    // returns whether the input was taken.
    static VerbResult inputTo(ScenarioContext& context, const VerbArguments& args,
                              const std::function<bool(USHORT id)>& input);
    // Waits until control ID exists and MATCHES() holds; SHOWN() says what
    // the control showed instead.
    static VerbResult awaitControl(ScenarioContext& context, USHORT id, const std::function<bool()>& matches,
                                   const std::function<std::string()>& shown);
    // Reads argument INDEX as 0 or 1.
    static bool flag(const VerbArguments& args, std::size_t index, bool* value);
    static std::string describeActive(ScenarioContext& context);
};
