// The table of analyses that a double click on the bifurcation diagram
// opens: each marks its selection with a tracker and starts the new
// window's thread with a record filled from the marked pixels.
#pragma once

#include "platform/win/WinTypes.h"

class PlotWindow;
struct PlotHost;

class AnalysisLaunchers {
public:
    // Fills the host's launcher table.
    static void install(PlotHost& host);

    // "Plot": a box gives the zoomed lambda range and clip of a new diagram.
    static bool openZoomedDiagram(PlotWindow& window, MPARAM mp1, MPARAM mp2);
    // "Liapunov Exponent": a range of columns gives its lambda range.
    static bool openLiapunov(PlotWindow& window, MPARAM mp1, MPARAM mp2);
    // "Power Spectrum": a column gives its lambda.
    static bool openPowerSpectrum(PlotWindow& window, MPARAM mp1, MPARAM mp2);
    // "Autokorrelationsfunktion": a column gives its lambda.
    static bool openAutocorrelation(PlotWindow& window, MPARAM mp1, MPARAM mp2);
    // "invariante Dichte": a column gives its lambda.
    static bool openInvariantDensity(PlotWindow& window, MPARAM mp1, MPARAM mp2);
    // "graphische Konstruktion": a column gives its lambda.
    static bool openGraphicConstruction(PlotWindow& window, MPARAM mp1, MPARAM mp2);
};
