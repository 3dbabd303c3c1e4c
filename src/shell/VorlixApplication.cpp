#include "shell/VorlixApplication.h"

#include "platform/base/ReleaseRetry.h"
#include "platform/dos/DosApi.h"
#include "platform/win/WinApi.h"
#include "resources/ProgramResources.h"
#include "resources/dlg.h"
#include "shell/MainWindow.h"
#include "shell/ShellState.h"
#include "shell/ShowMessage.h"
#include "shell/WindowMenu.h"
#include "shell/ZoomOption.h"

int VorlixApplication::main()
{
    resetShellState();
    ShellState& shell = shellState();
    HAB hab = WinInitialize(0);
    if (!hab) {
        DosBeep(60, 100);
        return 1;
    }
    shell.anchorBlock = hab;
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    if (!hmq) {
        // Without a queue no message box can be shown, so a beep reports the failure. exitList is
        // not registered yet, hence the explicit WinTerminate.
        DosBeep(60, 100);
        WinTerminate(hab);
        return 1;
    }
    shell.mainQueue = hmq;
    if (DosExitList(EXLST_ADD, exitList) != NO_ERROR) {
        showMessage(HWND_DESKTOP, IDMSG_EXIT_LIST_FAILED, MB_ERROR, Alarm::On);
        DosExit(EXIT_PROCESS, 1);
        return 1;
    }
    // From here on a failure just returns 1, as the cleanup belongs to exitList.
    if (!initialise()) {
        showMessage(HWND_DESKTOP, IDMSG_INIT_FAILED, MB_ERROR, Alarm::On);
        return 1;
    }
    if (!createMainWindow()) {
        showMessage(HWND_DESKTOP, IDMSG_MAIN_WINDOW_FAILED, MB_ERROR, Alarm::On);
        return 1;
    }
    QMSG qmsg;
    // WinGetMsg returns false for WM_QUIT, which the main window posts once no plot window is
    // left.
    while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0))
        WinDispatchMsg(hab, &qmsg);
    return 0;
}

// Loads the class name and version text and registers the main class.
bool VorlixApplication::initialise()
{
    ShellState& shell = shellState();
    HAB hab = shell.anchorBlock;
    if (WinLoadString(hab, NULLHANDLE, IDS_CLASS_NAME, sizeof shell.mainClassName, shell.mainClassName) == 0)
        return false;
    if (WinLoadString(hab, NULLHANDLE, IDS_VERSION, sizeof shell.versionText, shell.versionText) == 0)
        return false;
    return WinRegisterClass(hab, shell.mainClassName, MainWindow::proc, CS_SIZEREDRAW | CS_CLIPCHILDREN, 0);
}

// Creates the main frame and places it at one eighth of the desktop with
// three quarters of its size.
bool VorlixApplication::createMainWindow()
{
    ShellState& shell = shellState();
    ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_MENU | FCF_SIZEBORDER | FCF_MINBUTTON | FCF_MAXBUTTON |
                  FCF_TASKLIST;
    HWND client = NULLHANDLE;
    HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, shell.mainClassName, nullptr,
                                    WS_VISIBLE | WS_CLIPCHILDREN | WS_SYNCPAINT, NULLHANDLE, ID_MAIN_MENU, &client);
    if (!frame)
        return false;
    shell.mainFrame = frame;
    shell.mainClient = client;
    // The Window menu's pull-down is made now, not when the first plot
    // window is listed in it, so that it lives as long as the main window.
    WindowMenu::rebuild(frame);
    ZoomOption::load(frame);
    LONG w = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
    LONG h = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    WinSetWindowPos(frame, HWND_TOP, w / 8, h / 8, 3 * w / 4, 3 * h / 4,
                    SWP_SIZE | SWP_MOVE | SWP_ZORDER | SWP_SHOW | SWP_ACTIVATE);
    return true;
}

// Releases the main frame and queue; a failed release is made again, as
// the plot windows do, so that neither outlives the process.
void VorlixApplication::exitList(ULONG /*reason*/)
{
    ShellState& shell = shellState();
    // After a failed start there may be no frame to destroy.
    if (WinIsWindow(shell.anchorBlock, shell.mainFrame))
        releaseRetrying([frame = shell.mainFrame.load()] { return WinDestroyWindow(frame) == TRUE; });
    // The queue goes after its window and before the anchor block it was created on.
    releaseRetrying([queue = shell.mainQueue.load()] { return WinDestroyMsgQueue(queue) == TRUE; });
    WinTerminate(shell.anchorBlock);
    // Tells the system that this routine has finished, so that process termination can go on.
    DosExitList(EXLST_EXIT, nullptr);
}

ApplicationEntry VorlixApplication::entry()
{
    return ApplicationEntry{&VorlixApplication::main, &ProgramResources::load};
}
