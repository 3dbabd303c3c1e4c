// The process-wide state of the application shell, one instance.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/win/WinTypes.h"

struct ShellState {
    std::atomic<HAB> anchorBlock{NULLHANDLE};
    std::atomic<HMQ> mainQueue{NULLHANDLE};
    std::atomic<HWND> mainFrame{NULLHANDLE};
    std::atomic<HWND> mainClient{NULLHANDLE};
    char mainClassName[60] = {};
    char versionText[50] = {};
    std::atomic<std::int32_t> closing{0};
};

// The one shell state of this run of the application.
ShellState& shellState();
// Back to the state at process start (a new run in the same process), with
// the plot windows' host filled from this state.
void resetShellState();
