// Standard frame windows: the layout of their frame controls and the frame
// window procedure.
#pragma once

#include <vector>

#include "platform/win/WinTypes.h"
#include "platform/win/WindowOps.h"

struct Window;

class FrameWindow {
public:
    static MRESULT proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

    // Places the frame's controls for its current size; records every
    // control whose size changed. Caller holds the desktop lock.
    static void layout(Window& frame, std::vector<SizeChange>& changes);
    // Frame rectangle for a client rectangle (or the reverse), with the
    // controls the frame has now. Caller holds the desktop lock.
    static RECTL calcRect(Window& frame, const RECTL& rect, bool fromClient);
    // Lays the frame out again and sends the resulting WM_SIZE messages.
    static void update(HWND frame);
};
