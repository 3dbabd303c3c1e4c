// Dialog 4 "Startwert x0": the start value of a new orbit.
#pragma once

#include "platform/win/WinTypes.h"

// Edits x0 (0 to 1, both included) in a dialog owned by OWNER; every
// accepted focus loss writes x0 at once. 1 for OK, 2 for Cancel.
LONG editStartValue(long double& x0, HWND owner);
