// What a control keeps in the model besides its text: the check of a
// button, the limit, read-only state and selection of an entry field, the
// arm of a slider and the bitmap of a bitmap static.
#pragma once

#include "platform/win/ControlTypes.h"

struct ControlState {
    USHORT checkState = 0;
    bool readOnly = false;
    SHORT textLimit = ENTRYFIELD_DEFAULTLIMIT;
    bool allSelected = false;  // the next character typed replaces the whole text
    SHORT sliderPosition = 0;
    SHORT sliderIncrements = 1;
    ULONG bitmapId = 0;
};
