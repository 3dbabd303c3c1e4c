// Messages of the main client window of its own (the plot clients number
// their user messages apart from these).
#pragma once

#include "platform/win/WinTypes.h"

// Posted when a plot window has opened or closed: the Window menu lists
// the open ones again.
constexpr ULONG UM_WINDOWLIST = WM_USER + 20;
