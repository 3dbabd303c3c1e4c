// Rulers that the view draws along the left and bottom edges of a frame's
// client, outside it: ticks at pels of the picture the client shows, with
// their labels, and a name for each axis. The application describes them;
// the window system only keeps and shows them.
#pragma once

#include <string>
#include <vector>

#include "platform/win/WinTypes.h"

struct RulerTick {
    LONG pel = 0; // along the axis, 0 at the picture's left or bottom
    std::string label;

    bool operator==(const RulerTick&) const = default;
};

struct RulerAxis {
    std::string name;
    std::vector<RulerTick> ticks;

    bool operator==(const RulerAxis&) const = default;
};

struct FrameRulers {
    RulerAxis horizontal; // along the bottom edge
    RulerAxis vertical; // along the left edge

    bool operator==(const FrameRulers&) const = default;
};

// Gives the frame its rulers, or none for null; FALSE when hwnd is no frame.
BOOL WinSetRulers(HWND frame, const FrameRulers* rulers);
// The picture pel the frame's client shows at its lower-left corner: the
// rulers scroll with it. FALSE when hwnd is no frame.
BOOL WinSetRulerOrigin(HWND frame, LONG x, LONG y);
// A copy of the frame's rulers; FALSE when it has none or is no frame.
BOOL WinQueryRulers(HWND frame, FrameRulers* rulers);
// The origin set by WinSetRulerOrigin ({0, 0} for no frame).
POINTL WinQueryRulerOrigin(HWND frame);
// The room (cx left of the frame, cy below it) the view's rulers take
// beside the frame, none while it shows none; a maximised frame is fitted
// again to leave it free. FALSE when hwnd is no frame.
BOOL WinSetRulerRoom(HWND frame, LONG cx, LONG cy);
SIZEL WinQueryRulerRoom(HWND frame);
// Whether the view shows the rulers of the frames that have them (not by
// default).
void WinShowRulers(BOOL shown);
BOOL WinQueryRulersShown();
