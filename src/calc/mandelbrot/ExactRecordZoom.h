// Zooms of a Mandelbrot record in its own window, Zoom out and the wheel,
// computed from the bounds' exact texts where long double does not resolve
// the view before or after: there the long double bounds alone would leave
// the texts standing for another view, and the zoom would stop being exact.
// Where long double resolves both views, the long double zoom as written.
#pragma once

#include "calc/mandelbrot/MandelbrotParams.h"

// Twice each range around its centre, an end beyond the plane the dialog
// accepts stopping at its bound (widenedRange). From the texts the new
// bounds are exact: the width is twice the texts' width.
MandelbrotParams zoomedOutRecord(const MandelbrotParams& record);

// The range of the picture pels [LEFT, RIGHT] x [BOTTOM, TOP] of a WIDTH x
// HEIGHT picture (origin lower left; pels may lie outside it), clipped as
// zoomedOutRecord clips (rangeOfPels). From the texts each bound is written
// to the digits that place the new view's pixels to a millionth of their
// spacing.
MandelbrotParams zoomedToPelsRecord(const MandelbrotParams& record, long double left, long double bottom,
                                    long double right, long double top, long double width, long double height);
