// What a plot window tells the main window's status line: the readout of
// the pointer over its picture and its calculation's progress. The readout
// goes through the host (the shell keeps whose readout is shown); the
// progress is the plot frame's own, and the main frame shows the active
// plot frame's.
#pragma once

#include "platform/win/WinTypes.h"

class PlotWindow;

class StatusReport {
public:
    // WM_MOUSEMOVE at MP1 (client coordinates): the readout of the picture
    // pel under the pointer, or the window's readout taken back when the
    // pointer is over no pel of a picture that may be shown.
    static void pointerMoved(PlotWindow& window, MPARAM mp1);
    // WMP_POINTERLEAVE: the pointer is over another window now.
    static void pointerLeft(PlotWindow& window);
    // The calculation reached PERCENT (0 … 100).
    static void progress(PlotWindow& window, LONG percent);
    // The calculation ended: no progress any more, and the readout of a
    // pointer resting over the picture is made again for its new units.
    static void calculationEnded(PlotWindow& window);
    // The window closes: its readout and progress go.
    static void windowClosing(PlotWindow& window);
};
