// A modal pointer tracker on a plot window's client: takes over the
// thread's queue, makes the client system modal, draws an XOR marker in red
// on the client (never into the picture), scrolls when the pointer rests
// near an edge, and ends on a click of button 1 (confirm) or Esc (cancel).
#pragma once

#include "platform/win/WinTypes.h"

class PlotWindow;

// The marker: a box from the anchor, two columns (anchor and pointer), or
// the pointer's column alone.
enum class TrackShape { Box, Range, Column };

class PointerTracker {
public:
    PointerTracker(PlotWindow& window, TrackShape shape);

    // Tracks from the start point (packed as in a mouse message, window
    // coordinates). True when the user confirmed; then anchor() and
    // confirmed() are the two points in picture pixels.
    bool run(MPARAM start);

    POINTL anchor() const { return anchor_; }
    POINTL confirmed() const { return confirmed_; }

private:
    enum class Outcome { Confirmed, Cancelled };
    enum class Axis { X, Y };

    // False when the start point lies beside or above the picture.
    bool startsOnPicture(MPARAM start);
    // Removes and handles the client's messages until a confirm or cancel.
    Outcome loop();
    void onMove(POINTL position);
    // The click's point becomes the pointer's when it differs from the
    // last move handled.
    void takeClickPoint(MPARAM mp1);
    // True when the window under the pointer is the client itself.
    bool overClient() const;
    void scrollAtEdges();
    // Scrolls by 10-pixel steps while the pointer rests on AXIS.
    void scrollEdge(ULONG msg, USHORT command, Axis axis);
    // Ends the system-modal state, removes the marker and repaints what
    // the tracker kept from being painted.
    void finish();

    // One drawing step: for the column marker inside the process-wide
    // critical section with the line attributes put back, then 5 ms sleep.
    template <typename Draw>
    void drawStep(Draw draw);
    // Draws (or, drawn again, removes) the marker for pointer P with the
    // given scroll positions.
    void drawMarker(POINTL p, LONG horzPos, LONG vertPos);
    void showMarker();
    void hideMarker();
    void setMarkerBundle();
    POINTL pointerPos() const;

    PlotWindow& window_;
    TrackShape shape_;
    HWND client_;
    HPS ps_;
    POINTL anchor_{0, 0};
    POINTL confirmed_{0, 0};
    POINTL pointer_{-1, -1};
    POINTL shown_{-1, -1};
    LONG shownHorz_ = 0;
    LONG shownVert_ = 0;
    LONG height_ = 0;
    bool paintOwed_ = false;
};
