// Messages of the plot client window and the program's scroll commands.
#pragma once

#include "platform/win/WinTypes.h"

constexpr ULONG UM_CALCDONE = WM_USER + 1;
constexpr ULONG UM_STARTCALC = WM_USER + 2;
constexpr ULONG UM_ATTACH = WM_USER + 3;
constexpr ULONG UM_QUITLOOP = WM_USER + 4;
constexpr ULONG UM_PROGRESS = WM_USER + 5;
constexpr ULONG UM_COPY = WM_USER + 6;
constexpr ULONG UM_FITWINDOW = WM_USER + 8;
constexpr ULONG UM_SAVE = WM_USER + 10;
// The rulers of a calculation that has ended, once its flags say so.
constexpr ULONG UM_ENDRULERS = WM_USER + 30;

// Scroll by an amount (low 16 bits of mp2; the command is the high 16 bits).
constexpr USHORT SCROLL_RIGHT_BY = 17;
constexpr USHORT SCROLL_LEFT_BY = 18;
constexpr USHORT SCROLL_UP_BY = 19;
constexpr USHORT SCROLL_DOWN_BY = 20;
