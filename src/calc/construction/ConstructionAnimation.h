// The drawing thread of the graphic construction: it creates the colour
// picture, shows it live, draws the curve and the diagonal, and then
// advances every orbit by one cobweb step per cycle, waiting a time or a
// key press between cycles, until the window asks it to stop.
#pragma once

#include <cstdint>
#include <vector>

#include "calc/construction/ConstructionSurfaces.h"
#include "calc/construction/GraphicConstructionJob.h"
#include "calc/construction/GraphicConstructionKernel.h"
#include "plot/CalculationThread.h"

class ConstructionAnimation {
public:
    explicit ConstructionAnimation(GraphicConstructionJob& job) : job_(job), thread_(job) {}

    // The whole life of the drawing thread; ends with UM_CALCDONE.
    void run();

private:
    enum class CycleEnd { Next, Redraw };

    // Erases both surfaces and draws the curve of the current iterate and
    // the diagonal; returns the iterate drawn.
    std::int32_t redraw(ConstructionSurfaces& surfaces);
    // One cycle after a curve of iterate N: a redraw, the pause, or an
    // advance.
    CycleEnd cycle(ConstructionSurfaces& surfaces, std::int32_t n);
    // The idling without start values, or the steps and the delay after
    // them.
    void advance(ConstructionSurfaces& surfaces);
    void waitWhilePaused();
    void stepAll(ConstructionSurfaces& surfaces);
    void delay();
    void waitForKey();

    GraphicConstructionJob& job_;
    CalculationThread thread_;
    std::vector<PixelPoint> curve_;
};
