// The main window's status text: the readout of the pointer over a plot
// window, and which plot client it came from, so that a window takes back
// only its own readout; and the dialogs' notes, shown over it for a few
// seconds. Plot windows and dialogs call in from their own threads.
#pragma once

#include "platform/win/WinTypes.h"

class StatusBoard {
public:
    // Shows TEXT from CLIENT; an empty text clears the readout if it is
    // CLIENT's.
    static void showReadout(HWND client, const char* text);
    // Shows TEXT over the readout for NOTE_MS milliseconds.
    static void showNote(const char* text);
    static constexpr ULONG NOTE_MS = 4000;
    // Forgets the readout's window (a new run of the application).
    static void reset();
};
