// Verbs on plot windows: waiting for them, their titles, progress, geometry
// and scroll bars, resizing, moving, scrolling, closing and counting them.
#pragma once

#include "scenario/AppInspector.h"
#include "scenario/VerbTable.h"

class WindowVerbs {
public:
    static void addTo(VerbTable& table);

private:
    static VerbResult waitWindow(ScenarioContext& context, const VerbArguments& args);
    static VerbResult waitDone(ScenarioContext& context, const VerbArguments& args);
    static VerbResult waitGone(ScenarioContext& context, const VerbArguments& args);
    static VerbResult expectTitle(ScenarioContext& context, const VerbArguments& args);
    static VerbResult expectProgress(ScenarioContext& context, const VerbArguments& args);
    static VerbResult expectProgressSteps(ScenarioContext& context, const VerbArguments& args);
    static VerbResult expectFrame(ScenarioContext& context, const VerbArguments& args);
    static VerbResult expectClient(ScenarioContext& context, const VerbArguments& args);
    static VerbResult expectScrollbars(ScenarioContext& context, const VerbArguments& args);
    static VerbResult resize(ScenarioContext& context, const VerbArguments& args);
    static VerbResult moveFrame(ScenarioContext& context, const VerbArguments& args);
    static VerbResult scroll(ScenarioContext& context, const VerbArguments& args);
    static VerbResult close(ScenarioContext& context, const VerbArguments& args);
    static VerbResult countWindows(ScenarioContext& context, const VerbArguments& args);

    // Whether the named window's picture is finished: by its flag alone, or
    // also with the calculation thread that set the flag ended.
    enum class FinishedBy { Flag, ThreadEnded };
    static VerbResult pictureFinished(ScenarioContext& context, const std::string& name, FinishedBy by);

    // Compares a window's box with the one a line gives from argument FIRST
    // on (position and size, or only the size).
    enum class BoxPart { PositionAndSize, SizeOnly };
    static VerbResult expectBox(ScenarioContext& context, const VerbArguments& args, BoxPart part,
                                HWND PlotWindowInfo::*window);
};
