// Verbs on the popup menus of plot windows: choosing an item, and the state
// of an item once the window has brought its menu up to date. The menu is
// opened as the user opens it, at the centre of the client.
#pragma once

#include "platform/win/WinTypes.h"
#include "scenario/AppInspector.h"
#include "scenario/VerbTable.h"

class PopupVerbs {
public:
    static void addTo(VerbTable& table);

private:
    static VerbResult popup(ScenarioContext& context, const VerbArguments& args);
    static VerbResult expectItem(ScenarioContext& context, const VerbArguments& args);

    // Opens the window's popup menu and makes sure it is that window's menu
    // (not one of a window covering the client's centre) and has item ID;
    // on failure no menu is left open.
    static VerbResult openWithItem(ScenarioContext& context, const PlotWindowInfo& window, USHORT id);
    // Compares item ID of the open menu with the line's state and text.
    // The name of the plot window that owns the open popup menu.
    static std::string ownerName(ScenarioContext& context, HWND owner);
    static VerbResult compareItem(ScenarioContext& context, const VerbArguments& args, USHORT id, bool enabled);
};
