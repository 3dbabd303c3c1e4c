#include "shell/ShellState.h"

#include <cstring>

ShellState& shellState()
{
    static ShellState state;
    return state;
}

void resetShellState()
{
    ShellState& s = shellState();
    s.anchorBlock = NULLHANDLE;
    s.mainQueue = NULLHANDLE;
    s.mainFrame = NULLHANDLE;
    s.mainClient = NULLHANDLE;
    std::memset(s.mainClassName, 0, sizeof s.mainClassName);
    std::memset(s.versionText, 0, sizeof s.versionText);
    s.closing = 0;
    s.plotClassRegistered = 0;
}
