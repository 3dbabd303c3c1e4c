// The two surfaces the cobweb animation draws on: the picture's bitmap and
// the window's client, the latter shifted by the scroll positions at the
// moment of each drawing. The window thread's column tracker draws on the
// same client presentation space, its steps inside the process-wide
// critical section with the line attributes put back; every drawing on the
// client is made inside that section too, so that a marker step never
// falls between a move and its line and moves the current position.
#pragma once

#include "calc/construction/GraphicConstructionKernel.h"
#include "platform/win/WinTypes.h"

struct PlotView;

class ConstructionSurfaces {
public:
    ConstructionSurfaces(HPS bitmapPS, PlotView& view);

    // White background on both; the window, then the bitmap erased.
    void erase();
    // The drawing colour of both.
    void setColour(LONG colour);
    // Overpainting, normal width and solid lines on the window.
    void setWindowLineAttributes();
    // The single pel P as a move and a line to the same point.
    void point(PixelPoint p);
    // A line on the bitmap, then on the window.
    void segment(const PixelSegment& s);

private:
    // Runs DRAW(window PS, horizontal shift, vertical shift) inside the
    // critical section, with the scroll positions of that moment.
    template <typename Draw>
    void onWindow(Draw draw);

    HPS bitmap_;
    PlotView& view_;
};
