#include "plot/CalculationWindow.h"

#include "platform/dos/DosApi.h"
#include "platform/win/WinApi.h"
#include "plot/PlotPopupMenu.h"
#include "plot/UserMessages.h"

CalculationWindow::CalculationWindow(const CalculationStyle& style) : style_(style)
{
    if (constructionFailed == 1)
        return;
    attachAndShow(style.title, style.popupMenuId);
}

int CalculationWindow::startCalculation()
{
    picture->finished = 0;
    CalculationJob* confirmed = confirmJob();
    if (!confirmed) {
        WinPostMsg(clientWindow, UM_QUITLOOP, nullptr, nullptr);
        return 0;
    }
    launch(confirmed);
    return 1;
}

// The old picture is not shown from its release until the new calculation
// has a bitmap again and says so; its handles go with it, so that a new
// calculation that cannot start leaves an empty picture, not a released one.
void CalculationWindow::restartWith(CalculationJob* confirmed)
{
    stopCalculation();
    picture->finished = 0;
    picture->live = 0;
    picture->bitmap = NULLHANDLE;
    picture->memoryPS = NULLHANDLE;
    showTitle(title);
    launch(confirmed);
}

void CalculationWindow::launch(CalculationJob* confirmed)
{
    confirmed->picture = picture;
    confirmed->clientWindow = view->clientWindow;
    confirmed->frameWindow = view->frameWindow;
    confirmed->view = view;
    TID tid = beginThread(style_.routine, style_.stackSize, confirmed);
    if (tid == 0) {
        threadNotStarted(confirmed);
        return;
    }
    job = confirmed;
    noJob = 0;
    confirmed->calcThread = tid;
    picture->calcThread = tid;
}

// The stopped calculation marks the picture finished as it ends; restartWith
// takes the mark back once it has ended (this thread, which paints, waits
// meanwhile), so nothing paints from the released bitmap until the new
// calculation shows its own.
int CalculationWindow::recomputeInPlace()
{
    CalculationJob* next = jobOfConfirmedRecord();
    if (!next)
        return 0;
    restartWith(next);
    WinInvalidateRect(clientWindow, nullptr, FALSE);
    return 1;
}

// Without a calculation thread nothing would ever finish the picture, and
// the window could not be closed: the job goes, the picture counts as
// finished and empty, and one beep says so.
void CalculationWindow::threadNotStarted(CalculationJob* confirmed)
{
    delete confirmed;
    picture->finished = 1;
    DosBeep(60, 100);
}

int CalculationWindow::stopCalculation()
{
    if (noJob == 1)
        return 0;
    CalculationJob* current = currentJob();
    if (current->finished != 1) {
        current->stopRequested = 1;
        if (style_.stopWait == StopWait::WaitForThread) {
            TID tid = current->calcThread;
            DosWaitThread(&tid, DCWW_WAIT);
        } else {
            while (current->finished != 1)
                DosSleep(10);
        }
    }
    releaseJob(current);
    return 1;
}

int CalculationWindow::showPopupMenu(MPARAM pointerPos, MPARAM)
{
    PlotPopupMenu::show(*this, pointerPos);
    return 1;
}

int CalculationWindow::updatePopupMenu()
{
    PlotPopupMenu::enableByPicture(*this);
    return 1;
}

void CalculationWindow::setItemState(USHORT id, ItemState state)
{
    WinSendMsg(popupMenu, MM_SETITEMATTR, MPFROM2SHORT(id, TRUE),
               MPFROM2SHORT(MIA_DISABLED, state == ItemState::Enabled ? 0 : MIA_DISABLED));
}

int CalculationWindow::onWheel(MPARAM pointerPos, MPARAM turn)
{
    const auto notches = static_cast<SHORT>(SHORT1FROMMP(turn));
    if (!(SHORT2FROMMP(turn) & KC_CTRL) || notches == 0 || noJob == 1)
        return 0;
    const POINTL pel{static_cast<SHORT>(SHORT1FROMMP(pointerPos)) + view->horzPos,
                     static_cast<SHORT>(SHORT2FROMMP(pointerPos)) + view->vertPos};
    if (pel.x < 0 || pel.y < 0 || pel.x >= picture->width || pel.y >= picture->height)
        return 0;
    if (!zoomAroundPel(pel, notches))
        DosBeep(60, 100);
    return 1;
}

// Alt+Left and Alt+Right step back and forward in the history.
int CalculationWindow::historyKey(MPARAM mp1, MPARAM mp2)
{
    const USHORT flags = SHORT1FROMMP(mp1);
    if ((flags & KC_KEYUP) || !(flags & KC_ALT) || !(flags & KC_VIRTUALKEY))
        return 0;
    switch (SHORT2FROMMP(mp2)) {
    case VK_LEFT:
        return recordCommand(IDM_POPUP_BACK);
    case VK_RIGHT:
        return recordCommand(IDM_POPUP_FORWARD);
    default:
        return 0;
    }
}

int CalculationWindow::recordCommand(USHORT command)
{
    bool done = true;
    switch (command) {
    case IDM_POPUP_BACK:
        done = moveInHistory(HistoryMove::Back);
        break;
    case IDM_POPUP_FORWARD:
        done = moveInHistory(HistoryMove::Forward);
        break;
    case IDM_POPUP_ZOOM_OUT:
        done = zoomOut();
        break;
    case IDM_POPUP_PARAMETERS:
        editParameters();
        break;
    default:
        return 0;
    }
    if (!done)
        DosBeep(60, 100);
    return 1;
}

int CalculationWindow::handleMessage(HWND, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_COMMAND && recordCommand(SHORT1FROMMP(mp1)) == 1)
        return 1;
    if (msg == WM_CHAR)
        return historyKey(mp1, mp2);
    return PlotPopupMenu::handleCommand(
        *this, msg, mp1, [](PlotWindow& window) { static_cast<CalculationWindow&>(window).showInfo(); },
        [](PlotWindow& window) { static_cast<CalculationWindow&>(window).exportData(); });
}
