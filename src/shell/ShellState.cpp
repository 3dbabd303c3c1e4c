/*
 * Holds the shell's single state and connects the plot and dialog hosts to the shell's functions.
 * The reset runs first in main, before the handles, class name and version text are filled in.
 */
#include "shell/ShellState.h"

#include <cstring>

#include "dialogs/DialogHost.h"
#include "plot/PlotHost.h"
#include "shell/AnalysisLaunchers.h"
#include "shell/PlotWindowList.h"
#include "shell/ShowMessage.h"
#include "shell/StatusBoard.h"
#include "shell/WindowArrangement.h"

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
    // The two texts are plain arrays, not atomics, so no other thread may be using them during a
    // reset.
    std::memset(s.mainClassName, 0, sizeof s.mainClassName);
    std::memset(s.versionText, 0, sizeof s.versionText);
    s.closing = 0;
    PlotHost& host = plotHost();
    // These callbacks read the state at each call, so they return handles that are stored only
    // later.
    host.anchorBlock = [] { return shellState().anchorBlock.load(); };
    host.mainFrame = [] { return shellState().mainFrame.load(); };
    host.mainClient = [] { return shellState().mainClient.load(); };
    host.showMessage = showMessage;
    host.showReadout = StatusBoard::showReadout;
    host.newFramePosition = WindowArrangement::newFramePosition;
    host.windowOpened = PlotWindowList::windowOpened;
    host.windowClosed = PlotWindowList::windowClosed;
    PlotWindowList::reset();
    StatusBoard::reset();
    dialogHost().showNote = StatusBoard::showNote;
    AnalysisLaunchers::install(host);
    host.classRegistered = 0;
}
