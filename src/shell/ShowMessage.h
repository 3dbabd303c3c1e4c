// Message boxes with texts from the message table.
#pragma once

#include "platform/win/WinTypes.h"
#include "plot/PlotHost.h"

// Shows message `id` of the message table in a message box owned by
// `owner`; sounds the error alarm first when asked. Returns the box's
// result, or 0xFFFF (after an alarm) when the message cannot be loaded.
ULONG showMessage(HWND owner, ULONG id, ULONG style, Alarm alarm);
