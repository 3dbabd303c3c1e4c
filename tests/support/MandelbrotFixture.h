// AppFixture with the steps Mandelbrot window tests share: opening a
// window of a record, choosing from its popup menu, records of exact
// texts.
#pragma once

#include <string>

#include "calc/mandelbrot/MandelbrotWindow.h"
#include "support/AppFixture.h"

class MandelbrotFixture : public AppFixture {
protected:
    // Opens a Mandelbrot window of the record and confirms its dialog; its
    // frame, or NULLHANDLE when none opened.
    HWND startMandelbrot(const MandelbrotParams& params);
    // Chooses a popup menu item of the frame; whether the picture it
    // computes finished within the timeout.
    bool choose(HWND frame, USHORT item, int timeoutMs);

    static MandelbrotWindow& windowOf(HWND frame);
};

// A record of the bounds' texts, its long double bounds their readings.
MandelbrotParams textRecord(const std::string& xMin, const std::string& xMax, const std::string& yMin,
                            const std::string& yMax);
