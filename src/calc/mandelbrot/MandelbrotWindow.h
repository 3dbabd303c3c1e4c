// The Mandelbrot set window: the boundary scan of a rectangle of the plane
// in one of three colour modes, drawn live into the window when asked, and
// zoom into a marked box in a new window.
#pragma once

#include <cstdio>

#include "calc/mandelbrot/ExactRecordZoom.h"
#include "calc/mandelbrot/MandelbrotData.h"
#include "calc/mandelbrot/MandelbrotJob.h"
#include "calc/mandelbrot/MandelbrotParams.h"
#include "plot/CalculationWindow.h"
#include "calc/mandelbrot/MandelbrotRulers.h"
#include "calc/mandelbrot/MandelbrotReadout.h"

// The popup's palette items after the shared ones, Fire, Ocean and Grey in
// the order of SmoothPalette: the window's record again in smooth colour,
// or, for the checked one, in its written colour mode.
constexpr USHORT IDM_POPUP_PALETTE_FIRST = 122;
// After the palettes: "Save view…" writes the shown record as a view file,
// "Open view…" shows a view file's record.
constexpr USHORT IDM_POPUP_SAVE_VIEW = 125;
constexpr USHORT IDM_POPUP_OPEN_VIEW = 126;

// Dialog 2 and the copies between the record and the job.
struct MandelbrotTraits {
    static LONG edit(MandelbrotParams& params) { return editMandelbrotParams(params); }
    static LONG show(MandelbrotParams& params, const char* caption) { return showMandelbrotParams(params, caption); }
    static void fillJob(const MandelbrotParams& params, MandelbrotJob& job);
    static MandelbrotParams describe(const MandelbrotJob& job);
    static std::string readout(const MandelbrotJob& job, std::int32_t x, std::int32_t y)
    {
        return mandelbrotReadout(job.exact, job.viewport, x, y);
    }
    static FrameRulers rulers(const MandelbrotJob& job, LONG width, LONG height)
    {
        return mandelbrotRulers(job.exact, job.viewport, width, height);
    }
    static bool writeData(const MandelbrotJob& job, std::FILE* file)
    {
        return writeMandelbrotData(job.exact, job.viewport, job.colorMode, file);
    }
    // The real part across, the imaginary part up.
    static ZoomAxes<MandelbrotParams> zoomAxes()
    {
        using P = MandelbrotParams;
        return {zoomAxisOf(mandelbrotFields(), &P::xMin, &P::xMax), zoomAxisOf(mandelbrotFields(), &P::yMin, &P::yMax)};
    }
    // Zoom out and the wheel from the exact texts past long double's reach.
    static MandelbrotParams zoomedOut(const MandelbrotParams& record) { return zoomedOutRecord(record); }
    static MandelbrotParams zoomedToPels(const MandelbrotParams& record, long double left, long double bottom,
                                         long double right, long double top, long double width, long double height)
    {
        return zoomedToPelsRecord(record, left, bottom, right, top, width, height);
    }
};

class MandelbrotWindow : public CalculationWindowOf<MandelbrotParams, MandelbrotJob, MandelbrotTraits> {
public:
    MandelbrotWindow();

    // Zoom: a box marked from the double-clicked point opens a new window
    // for it.
    int onDoubleClick(MPARAM pointerPos, MPARAM flags) override;
    int updatePopupMenu() override;
    int handleMessage(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) override;

    static void runWindowThread(void* record);
    // The calculation thread routine.
    static void runCalculation(void* job);

private:
    // A palette item: that palette for the confirmed record, or Off when
    // it is the record's already, computed again in this window.
    void choosePalette(SmoothPalette palette);
    void zoomInPlace(const MandelbrotParams& zoomed);
    // Writes the shown record's view under a new name the user chooses.
    void saveView();
    // Reads a view file the user chooses and shows its record in a new
    // window, or here while zooms stay in the same window; a bad file is
    // answered with the reader's message and nothing opens.
    void openView();
};
