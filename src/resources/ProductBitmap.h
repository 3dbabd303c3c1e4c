// Bitmap resource 6 of the product information dialog: an 80 x 80 picture
// in 16 colours of the logistic map's bifurcation fan, drawn from the map
// itself.
#pragma once

#include "platform/win/BitmapResource.h"

BitmapResource productBitmap();
