// The popup menu 9873 that most calculation windows share: "~Info" (101),
// "~Copy" (102), "~Write" (104) and "Export data…" (105).
#pragma once

#include "platform/win/WinTypes.h"

class PlotWindow;

constexpr USHORT IDM_POPUP_INFO = 101;
constexpr USHORT IDM_POPUP_COPY = 102;
constexpr USHORT IDM_POPUP_WRITE = 104;
constexpr USHORT IDM_POPUP_EXPORT = 105;
// After the written items: the window's history, zoom out and new
// parameters, each recomputing the same window.
constexpr USHORT IDM_POPUP_BACK = 106;
constexpr USHORT IDM_POPUP_FORWARD = 107;
constexpr USHORT IDM_POPUP_ZOOM_OUT = 108;
constexpr USHORT IDM_POPUP_PARAMETERS = 109;

class PlotPopupMenu {
public:
    // Brings the menu up to date and shows it at the pointer position (x in
    // the low, y in the high 16 bits of mp1, client coordinates).
    static void show(PlotWindow& window, MPARAM pointerPos);
    // Copy, Write and Export data enabled exactly while the picture is
    // finished.
    static void enableByPicture(PlotWindow& window);
    // Copy and Write: sent on to the client when the picture is finished,
    // otherwise a beep. Returns 1 when the command was one of them.
    static int copyOrWrite(PlotWindow& window, USHORT command);
    // The popup's commands as handleMessage sees them: "~Info" calls
    // showInfo, Copy and Write as above, Export data calls exportData on a
    // finished picture (otherwise a beep). Returns 1 when handled.
    static int handleCommand(PlotWindow& window, ULONG msg, MPARAM mp1, void (*showInfo)(PlotWindow&),
                             void (*exportData)(PlotWindow&));
};
