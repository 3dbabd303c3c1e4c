// The rulers of a graphic construction in the units of its status readout:
// the unit square, x binned per column and f(x) per row.
#pragma once

#include "platform/win/FrameRulers.h"

// The rulers of a WIDTH × HEIGHT picture.
FrameRulers constructionRulers(LONG width, LONG height);
