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
    return launch(confirmed);
}

int CalculationWindow::launch(CalculationJob* confirmed)
{
    confirmed->picture = picture;
    confirmed->clientWindow = view->clientWindow;
    confirmed->frameWindow = view->frameWindow;
    confirmed->view = view;
    TID tid = beginThread(style_.routine, style_.stackSize, confirmed);
    if (tid == 0) {
        threadNotStarted(confirmed);
        return 1;
    }
    job = confirmed;
    noJob = 0;
    confirmed->calcThread = tid;
    picture->calcThread = tid;
    return 1;
}

// The stopped calculation marks the picture finished as it ends; the mark
// is taken back once it has ended (this thread, which paints, waits
// meanwhile), so nothing paints from the released bitmap until the new
// calculation shows its own.
int CalculationWindow::recomputeInPlace()
{
    CalculationJob* next = jobOfConfirmedRecord();
    if (!next)
        return 0;
    stopCalculation();
    picture->finished = 0;
    picture->live = 0;
    launch(next);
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
            // The job goes to releaseJob as soon as finished reads 1, so a polled routine must
            // make setting it its last use of the job.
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

int CalculationWindow::handleMessage(HWND, ULONG msg, MPARAM mp1, MPARAM)
{
    return PlotPopupMenu::handleCommand(
        *this, msg, mp1, [](PlotWindow& window) { static_cast<CalculationWindow&>(window).showInfo(); },
        [](PlotWindow& window) { static_cast<CalculationWindow&>(window).exportData(); });
}
