// What the model keeps for a dialog frame: its owner, where the focus was
// before it opened, and the state of its modal loop. Guarded by the
// desktop lock.
#pragma once

#include "platform/win/ControlTypes.h"

struct DialogState {
    HWND owner = NULLHANDLE;
    HWND previousFocus = NULLHANDLE;
    ULONG result = DID_ERROR;
    bool dismissed = false;
    bool processing = false;
};
