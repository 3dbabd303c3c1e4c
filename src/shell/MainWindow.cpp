#include "shell/MainWindow.h"

#include <chrono>
#include <cstring>

#include "platform/dos/DosApi.h"
#include "platform/win/WinApi.h"
#include "plot/UserMessages.h"
#include "resources/dlg.h"
#include "shell/ShellMessages.h"
#include "shell/ShellState.h"
#include "shell/WindowLaunchers.h"
#include "shell/ViewMenu.h"
#include "shell/WindowMenu.h"

namespace {

using Clock = std::chrono::steady_clock;

// The plot frame the close sequence asked last, and when.
struct AskedFrame {
    HWND frame = NULLHANDLE;
    Clock::time_point when;
};

AskedFrame& askedFrame()
{
    static AskedFrame asked;
    return asked;
}

// How long a frame asked to close may take before it is asked again.
constexpr auto ASK_AGAIN_AFTER = std::chrono::seconds(1);

// True when the frame is to be sent WM_CLOSE now: it was not asked yet, or
// long enough ago; it counts as asked from now on.
bool askNow(HWND frame)
{
    AskedFrame& asked = askedFrame();
    Clock::time_point now = Clock::now();
    if (asked.frame == frame && now - asked.when < ASK_AGAIN_AFTER)
        return false;
    asked = AskedFrame{frame, now};
    return true;
}

}  // namespace

MRESULT MainWindow::proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_CREATE:
        setMainTitle(WinQueryWindow(hwnd, QW_PARENT));
        return nullptr;
    case WM_COMMAND:
        return command(hwnd, SHORT1FROMMP(mp1));
    case WM_PAINT:
        paint(hwnd);
        return nullptr;
    case WM_CLOSE:
        return closeSequence(hwnd);
    case WM_QUIT:
        if (shellState().closing == 0)
            return closeSequence(hwnd);
        return nullptr;
    case UM_WINDOWLIST:
        WindowMenu::rebuild(WinQueryWindow(hwnd, QW_PARENT));
        return nullptr;
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

void MainWindow::setMainTitle(HWND frame)
{
    HAB hab = shellState().anchorBlock;
    char title[60 + 4 + 50] = {};
    char separator[4] = {};
    WinLoadString(hab, NULLHANDLE, IDS_CLASS_NAME, 60, title);
    WinLoadString(hab, NULLHANDLE, IDS_SEPARATOR, sizeof separator, separator);
    std::strcat(title, separator);
    std::strcat(title, shellState().versionText);
    WinSetWindowText(frame, title);
}

MRESULT MainWindow::command(HWND hwnd, USHORT id)
{
    switch (id) {
    case IDM_SAVE:
    case IDM_COPY: {
        HWND active = WinQueryActiveWindow(hwnd);
        if (active)
            WinSendMsg(active, id == IDM_SAVE ? UM_SAVE : UM_COPY, nullptr, nullptr);
        else
            DosBeep(60, 100);
        break;
    }
    case IDM_PRODUCT_INFO:
        WindowLaunchers::showProductInformation();
        break;
    case IDM_LOGISTIC_MAP:
        WindowLaunchers::startLogisticMap();
        break;
    case IDM_MANDELBROT:
        WindowLaunchers::startMandelbrot();
        break;
    case IDM_VIEW_AXES:
        ViewMenu::toggleAxes(WinQueryWindow(hwnd, QW_PARENT));
        break;
    default:
        WindowMenu::command(hwnd, id);
        break;
    }
    return nullptr;
}

// Closes the topmost plot window and comes back for the next one; quits
// once none is left. A window that has been asked and is still there is
// tearing down in its own thread: the pass does not ask it again at once
// but gives that thread a moment and comes back, so that the sequence
// neither keeps the thread answering closes it already has in hand nor
// spins through the desktop meanwhile.
MRESULT MainWindow::closeSequence(HWND hwnd)
{
    if (shellState().closing == 0)
        askedFrame() = AskedFrame{};
    shellState().closing = 1;
    HENUM henum = WinBeginEnumWindows(hwnd);
    HWND plotFrame = WinGetNextWindow(henum);
    WinEndEnumWindows(henum);
    if (plotFrame) {
        if (askNow(plotFrame))
            WinSendMsg(WinQueryWindow(plotFrame, QW_BOTTOM), WM_CLOSE, nullptr, nullptr);
        else
            DosSleep(1);
        WinPostMsg(hwnd, WM_CLOSE, nullptr, nullptr);
        return nullptr;
    }
    WinPostMsg(hwnd, WM_QUIT, nullptr, nullptr);
    return nullptr;
}

void MainWindow::paint(HWND hwnd)
{
    RECTL update;
    HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &update);
    WinFillRect(hps, &update, SYSCLR_WINDOW);
    WinEndPaint(hps);
}
