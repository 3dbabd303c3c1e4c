// A dialog as the resources describe it: the frame and its controls, with
// positions and sizes in dialog units counted from the lower-left corner.
#pragma once

#include <string>
#include <vector>

#include "platform/base/BaseTypes.h"

struct DialogControlTemplate {
    std::string className;  // WC_BUTTON, WC_ENTRYFIELD, WC_STATIC, WC_SLIDER ...
    USHORT id = 0;
    std::string text;
    SHORT x = 0;
    SHORT y = 0;
    SHORT cx = 0;
    SHORT cy = 0;
    ULONG style = 0;
    USHORT sliderIncrements = 0;  // positions of a slider's primary scale
};

struct DialogTemplate {
    ULONG id = 0;
    std::string title;
    SHORT x = 0;  // relative to the owner, the screen (FS_SCREENALIGN) or the pointer (FS_MOUSEALIGN)
    SHORT y = 0;
    SHORT cx = 0;
    SHORT cy = 0;
    ULONG frameFlags = 0;  // FCF_ flags of the frame
    ULONG style = 0;       // WS_ and FS_ styles of the frame
    std::vector<DialogControlTemplate> controls;
};
