// Message boxes: a window with a text, a caption and buttons, run as a
// modal loop in the calling thread.
#pragma once

#include <string>
#include <vector>

#include "platform/win/WinTypes.h"

struct MessageBoxState {
    std::string text;
    std::string caption;
    ULONG style = 0;
    ULONG id = 0;
    ULONG result = MBID_ERROR;
    bool dismissed = false;
};

class MessageBoxWindow {
public:
    static MRESULT proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
    // The button ids of a box style, the default button first.
    static std::vector<ULONG> buttons(ULONG style);
    // Text shown on a button.
    static const char* buttonText(ULONG id);
    // Runs a message box; the body of WinMessageBox.
    static ULONG run(HWND owner, PCSZ text, PCSZ caption, ULONG id, ULONG style);
};

// Modal windows disable their owner while they run; several may share one.
void beginModal(HWND owner);
void endModal(HWND owner);
// Gives the focus back to a window after a modal window closed, if it still
// exists and nothing else took the focus meanwhile.
void restoreFocus(HWND hwnd);
