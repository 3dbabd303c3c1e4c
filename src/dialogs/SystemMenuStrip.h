// Reduces a dialog's system menu to Move and Close.
#pragma once

#include "platform/win/WinTypes.h"

// Deletes every command of the dialog's system menu except SC_MOVE and
// SC_CLOSE (separators included).
void stripSystemMenu(HWND dialogWindow);
