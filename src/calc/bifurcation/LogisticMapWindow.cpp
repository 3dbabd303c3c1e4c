#include "calc/bifurcation/LogisticMapWindow.h"

#include "calc/bifurcation/BifurcationKernel.h"
#include "calc/common/ProgressCounter.h"
#include "dialogs/ParameterDialogs.h"
#include "platform/dos/DosApi.h"
#include "platform/gpi/GpiApi.h"
#include "platform/win/WinApi.h"
#include "plot/CalculationEnd.h"
#include "plot/PlotBitmap.h"
#include "plot/PlotPopupMenu.h"
#include "plot/UserMessages.h"
#include "resources/dlg.h"

LogisticMapWindow::LogisticMapWindow()
{
    if (constructionFailed == 1)
        return;
    attachAndShow("LogisticMap", ID_POPUP_PLOT);
}

// A record handed over by a starter goes with the window and is released
// when the window has ended.
void LogisticMapWindow::runWindowThread(void* record)
{
    runPlotWindowThread<LogisticMapWindow, LogisticMapParams>(record);
    delete static_cast<LogisticMapParams*>(record);
}

int LogisticMapWindow::startCalculation()
{
    auto* newJob = new LogisticMapJob();
    picture->finished = 0;
    newJob->picture = picture;
    LogisticMapParams p = *static_cast<LogisticMapParams*>(params);
    p.dialogOwner = clientWindow;
    if (editLogisticMapParams(p) != 1) {
        delete newJob;
        WinPostMsg(clientWindow, UM_QUITLOOP, nullptr, nullptr);
        return 0;
    }
    newJob->clientWindow = view->clientWindow;
    newJob->frameWindow = view->frameWindow;
    newJob->lambdaMin = p.lambdaMin;
    newJob->lambdaMax = p.lambdaMax;
    newJob->lambdaStep = (p.lambdaMax - p.lambdaMin) / p.resolutionX;
    newJob->transientIterations = p.transientIterations;
    newJob->plotIterations = p.plotIterations;
    newJob->resolutionY = p.resolutionY;
    newJob->clipFrom = p.clipFrom;
    newJob->clipTo = p.clipTo;
    newJob->finished = 0;
    job = newJob;
    noJob = 0;
    TID tid = beginThread(runCalculation, 65535, newJob);
    newJob->calcThread = tid;
    picture->calcThread = tid;
    return 1;
}

int LogisticMapWindow::stopCalculation()
{
    if (noJob == 1)
        return 0;
    LogisticMapJob* current = currentJob();
    if (current->finished == 0) {
        current->stopRequested = 1;
        while (current->finished != 1)
            DosSleep(10);
    }
    releaseJob(current);
    return 1;
}

int LogisticMapWindow::onDoubleClick(MPARAM, MPARAM)
{
    if (picture->finished != 1)
        return 0;
    return 1;
}

int LogisticMapWindow::showPopupMenu(MPARAM pointerPos, MPARAM)
{
    PlotPopupMenu::show(*this, pointerPos);
    return 1;
}

int LogisticMapWindow::updatePopupMenu()
{
    PlotPopupMenu::enableByPicture(*this);
    return 1;
}

int LogisticMapWindow::handleMessage(HWND, ULONG msg, MPARAM mp1, MPARAM)
{
    return PlotPopupMenu::handleCommand(*this, msg, mp1, showInfo);
}

// The parameters of the running calculation, read-only.
void LogisticMapWindow::showInfo(PlotWindow& window)
{
    auto* current = static_cast<LogisticMapJob*>(window.job);
    if (!current)
        return;
    LogisticMapParams p;
    p.lambdaMin = current->lambdaMin;
    p.lambdaMax = current->lambdaMax;
    p.resolutionX = current->pictureWidth;
    p.resolutionY = current->pictureHeight;
    p.transientIterations = current->transientIterations;
    p.plotIterations = current->plotIterations;
    p.clipFrom = current->clipFrom;
    p.clipTo = current->clipTo;
    p.dialogOwner = window.clientWindow;
    showLogisticMapParams(p, "Einstellungen der Parameter");
}

void LogisticMapWindow::runCalculation(void* argument)
{
    auto* job = static_cast<LogisticMapJob*>(argument);
    PlotPicture& picture = *job->picture;
    BifurcationInput input{job->lambdaMin,  job->lambdaMax,           job->lambdaStep,     job->clipFrom,
                           job->clipTo,     job->transientIterations, job->plotIterations, job->resolutionY};
    BifurcationPlan plan = planBifurcation(input);
    picture.width = plan.width;
    picture.height = plan.height;
    job->pictureWidth = plan.width;
    job->pictureHeight = plan.height;
    auto* bitmap = new PlotBitmap();
    bitmap->create(picture);
    job->plotBitmap = bitmap;
    HPS ps = bitmap->memoryPS;
    HWND client = job->clientWindow;
    ProgressCounter progress(plan.width, postEveryFor(plan.width, job->transientIterations, job->plotIterations));
    auto stop = [job] { return job->stopRequested == 1; };
    ColumnResult result = forEachBifurcationColumn(plan, [&](std::int32_t column, long double lambda) {
        std::int32_t percent;
        if (progress.next(percent))
            WinPostMsg(client, UM_PROGRESS, MPFROMLONG(percent), nullptr);
        progress.advance();
        auto plot = [&](std::int32_t row) {
            POINTL pel{column, row};
            if (GpiSetPel(ps, &pel) == GPI_ERROR)
                DosBeep(60, 100);
        };
        return computeBifurcationColumn(plan, lambda, plot, stop);
    });
    endCalculation(picture, job->finished, client,
                   result == ColumnResult::Completed ? CalculationEnd::Completed : CalculationEnd::Stopped);
}
