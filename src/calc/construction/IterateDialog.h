// Dialog 5 "n-te Iterierte": which iterate of f the construction draws.
#pragma once

#include <cstdint>

#include "platform/win/WinTypes.h"

// Edits n (1 to 99999) in a dialog owned by OWNER; every accepted focus
// loss writes n at once. 1 for OK, 2 for Cancel.
LONG editIterate(std::int32_t& iterateN, HWND owner);
