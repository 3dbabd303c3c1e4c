// A plot window that records the pointer and key input its client gets, so
// tests can see where an input verb delivered what.
#pragma once

#include <mutex>
#include <vector>

#include "plot/PlotWindow.h"

struct ProbeInput {
    HWND client = NULLHANDLE;
    ULONG msg = 0;
    LONG x = 0;  // pointer messages: the position in client coordinates
    LONG y = 0;
    USHORT keyFlags = 0;  // WM_CHAR: KC_ flags, virtual key and character
    USHORT virtualKey = 0;
    char character = 0;
};

struct InputProbeParams {};

class InputProbeWindow : public PlotWindow {
public:
    InputProbeWindow();

    int onDoubleClick(MPARAM pointerPos, MPARAM flags) override;
    int handleMessage(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) override;

    static void runWindowThread(void* record);
    // The same, with the thread going on for a while after the window has gone.
    static void runLingeringThread(void* record);
    // Every input recorded since the last clear, oldest first.
    static std::vector<ProbeInput> inputs();
    static void clear();

private:
    static void record(const ProbeInput& input);

    static std::mutex lock_;
    static std::vector<ProbeInput> inputs_;
};
