#include "calc/liapunov/LiapunovWindow.h"

#include "calc/common/ProgressCounter.h"
#include "calc/liapunov/LiapunovKernel.h"
#include "dialogs/ParameterDialogs.h"
#include "platform/dos/DosApi.h"
#include "platform/gpi/GpiApi.h"
#include "platform/win/WinApi.h"
#include "plot/CalculationEnd.h"
#include "plot/PlotBitmap.h"
#include "plot/PlotPopupMenu.h"
#include "plot/UserMessages.h"
#include "resources/dlg.h"

LiapunovWindow::LiapunovWindow()
{
    if (constructionFailed == 1)
        return;
    attachAndShow("Liapunov Exponent", ID_POPUP_PLOT);
}

// A record handed over by a starter goes with the window and is released
// when the window has ended.
void LiapunovWindow::runWindowThread(void* record)
{
    runPlotWindowThread<LiapunovWindow, LiapunovParams>(record);
    delete static_cast<LiapunovParams*>(record);
}

int LiapunovWindow::startCalculation()
{
    picture->finished = 0;
    LiapunovParams p = *static_cast<LiapunovParams*>(params);
    p.dialogOwner = clientWindow;
    if (editLiapunovParams(p) != 1) {
        WinPostMsg(clientWindow, UM_QUITLOOP, nullptr, nullptr);
        return 0;
    }
    auto* newJob = new LiapunovJob();
    newJob->picture = picture;
    newJob->clientWindow = view->clientWindow;
    newJob->frameWindow = view->frameWindow;
    newJob->lambdaMin = p.lambdaMin;
    newJob->lambdaMax = p.lambdaMax;
    newJob->lambdaStep = (p.lambdaMax - p.lambdaMin) / p.resolutionX;
    newJob->clipFrom = p.clipFrom;
    newJob->clipTo = p.clipTo;
    newJob->periodT = p.periodT;
    newJob->resolutionY = p.resolutionY;
    job = newJob;
    noJob = 0;
    TID tid = beginThread(runCalculation, 65535, newJob);
    newJob->calcThread = tid;
    picture->calcThread = tid;
    return 1;
}

// Waits for the calculation thread's end rather than polling its flag.
int LiapunovWindow::stopCalculation()
{
    if (noJob == 1)
        return 0;
    LiapunovJob* current = currentJob();
    if (current->finished != 1) {
        current->stopRequested = 1;
        TID tid = current->calcThread;
        DosWaitThread(&tid, DCWW_WAIT);
    }
    releaseJob(current);
    return 1;
}

int LiapunovWindow::showPopupMenu(MPARAM pointerPos, MPARAM)
{
    PlotPopupMenu::show(*this, pointerPos);
    return 1;
}

int LiapunovWindow::updatePopupMenu()
{
    PlotPopupMenu::enableByPicture(*this);
    return 1;
}

int LiapunovWindow::handleMessage(HWND, ULONG msg, MPARAM mp1, MPARAM)
{
    return PlotPopupMenu::handleCommand(*this, msg, mp1, showInfo);
}

void LiapunovWindow::showInfo(PlotWindow& window)
{
    auto* current = static_cast<LiapunovJob*>(window.job);
    if (!current)
        return;
    LiapunovParams p;
    p.lambdaMin = current->lambdaMin;
    p.lambdaMax = current->lambdaMax;
    p.resolutionX = current->pictureWidth;
    p.resolutionY = current->pictureHeight;
    p.periodT = current->periodT;
    p.clipFrom = current->clipFrom;
    p.clipTo = current->clipTo;
    p.dialogOwner = window.clientWindow;
    showLiapunovParams(p, "Einstellungen der Parameter");
}

void LiapunovWindow::runCalculation(void* argument)
{
    auto* job = static_cast<LiapunovJob*>(argument);
    PlotPicture& picture = *job->picture;
    LiapunovInput input{job->lambdaMin, job->lambdaMax, job->lambdaStep, job->clipFrom,
                        job->clipTo,    job->periodT,   job->resolutionY};
    LiapunovPlan plan = planLiapunov(input);
    picture.width = plan.width;
    picture.height = plan.height;
    job->pictureWidth = plan.width;
    job->pictureHeight = plan.height;
    auto* bitmap = new PlotBitmap();
    bitmap->create(picture);
    job->plotBitmap = bitmap;
    HPS ps = bitmap->memoryPS;
    HWND client = job->clientWindow;
    POINTL from{0, plan.zeroRow};
    POINTL to{plan.width, plan.zeroRow};
    GpiMove(ps, &from);
    GpiLine(ps, &to);
    ProgressCounter progress(plan.width, kPostEveryFivePercent);
    auto stop = [job] { return job->stopRequested == 1; };
    ColumnResult result = forEachLiapunovColumn(plan, [&](std::int32_t column, long double lambda) {
        std::int32_t percent;
        if (progress.next(percent))
            WinPostMsg(client, UM_PROGRESS, MPFROMLONG(percent), nullptr);
        progress.advance();
        LiapunovColumn estimate = computeLiapunovColumn(plan, lambda, stop);
        if (estimate.result == ColumnResult::Stopped)
            return ColumnResult::Stopped;
        POINTL pel{column, estimate.row};
        if (GpiSetPel(ps, &pel) == GPI_ERROR)
            DosBeep(60, 100);
        return ColumnResult::Completed;
    });
    endCalculation(picture, job->finished, client,
                   result == ColumnResult::Completed ? CalculationEnd::Completed : CalculationEnd::Stopped);
}
