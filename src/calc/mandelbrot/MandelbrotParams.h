// Parameters of a Mandelbrot picture, with their defaults, and the field
// table of dialog 2 that shows and edits them.
#pragma once

#include <cstdint>
#include <string>

#include "calc/mandelbrot/DeepViewport.h"
#include "calc/mandelbrot/MandelbrotColours.h"
#include "calc/mandelbrot/MandelbrotViewport.h"
#include "calc/mandelbrot/SmoothColours.h"
#include "dialogs/FieldTable.h"
#include "platform/win/WinTypes.h"

struct MandelbrotParams {
    long double xMin = MandelbrotViewport{}.xMin;
    long double xMax = MandelbrotViewport{}.xMax;
    long double yMin = MandelbrotViewport{}.yMin;
    long double yMax = MandelbrotViewport{}.yMax;
    std::int32_t iterations = MandelbrotViewport{}.iterations;
    std::int32_t resolutionX = MandelbrotViewport{}.width;
    std::int32_t resolutionY = MandelbrotViewport{}.height;
    std::int32_t drawWhileComputing = 1;
    std::int32_t colorMode = static_cast<std::int32_t>(ColourMode::BlackWhite);
    // Not in the dialog: the popup's "Palette" items set it; any but Off
    // colours the picture smoothly instead of by colorMode.
    SmoothPalette palette = SmoothPalette::Off;
    HWND dialogOwner = NULLHANDLE;
    // The bounds' exact decimal texts, as typed or as a zoom made them; the
    // long double bounds above are their reading (first 19 significant
    // digits). An empty text, or one whose reading is not its bound, stands
    // for the long double bound itself.
    std::string xMinText = {};
    std::string xMaxText = {};
    std::string yMinText = {};
    std::string yMaxText = {};
};

// The exact view of the record: each bound's text where it reads as the
// bound (boundText), with the limit and the size.
DeepViewport exactViewOf(const MandelbrotParams& params);

// Dialog 2's fields, its colour-mode radio buttons and its check box.
const FieldTable<MandelbrotParams>& mandelbrotFields();

// Dialog 2 in edit mode: 1 for OK, 2 for Cancel.
LONG editMandelbrotParams(MandelbrotParams& params);
// Dialog 2 read-only, with the caption as its title.
LONG showMandelbrotParams(MandelbrotParams& params, const char* caption);
