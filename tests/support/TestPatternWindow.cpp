/*
 * Draws a known pel pattern on a calculation thread, so that tests can compare pictures, progress
 * and endings with what they expect. open copies the parameters and starts a window thread;
 * startCalculation copies them again into a job and starts the calculation thread; stopCalculation
 * asks that thread to end and waits for it before it releases the job. The two threads meet in the
 * job's atomic flags, stopRequested going in and finished coming back, and in messages posted to
 * the client.
 */
#include "support/TestPatternWindow.h"

#include "platform/dos/DosApi.h"
#include "platform/gpi/GpiApi.h"
#include "platform/win/WinApi.h"
#include "plot/CalculationEnd.h"
#include "plot/ColorPlotBitmap.h"
#include "plot/UserMessages.h"

std::atomic<int> TestPatternWindow::jobsReleased{0};

TestPatternWindow::TestPatternWindow()
{
    if (constructionFailed == 1)
        return;
    attachAndShow("TestPattern", 0);
}

TestPatternWindow::~TestPatternWindow() = default;

bool TestPatternWindow::patternPel(LONG x, LONG y)
{
    return (x + 2 * y) % 7 == 0;
}

int TestPatternWindow::startCalculation()
{
    picture->finished = 0;
    auto* record = static_cast<TestPatternParams*>(params);
    if (record->cancel == 1) {
        WinPostMsg(clientWindow, UM_QUITLOOP, nullptr, nullptr);
        return 0;
    }
    auto* newJob = new TestPatternJob();
    newJob->picture = picture;
    // The job holds its own copy because the window thread deletes the record it was opened with.
    newJob->params = *record;
    newJob->clientWindow = view->clientWindow;
    newJob->frameWindow = view->frameWindow;
    job = newJob;
    noJob = 0;
    newJob->calcThread = beginThread(runCalculation, 65535, newJob);
    picture->calcThread = newJob->calcThread;
    return 1;
}

int TestPatternWindow::stopCalculation()
{
    if (noJob == 1)
        return 0;
    auto* current = static_cast<TestPatternJob*>(job);
    if (current->finished == 0) {
        current->stopRequested = 1;
        // The calculation thread uses the job until it sets finished, so the job must not be
        // released before. Past the gate the request is looked at after each step, so the wait
        // lasts about one step with its delay.
        while (current->finished != 1)
            DosSleep(10);
    }
    releaseJob(current);
    ++jobsReleased;
    return 1;
}

void TestPatternWindow::runCalculation(void* argument)
{
    auto* job = static_cast<TestPatternJob*>(argument);
    const TestPatternParams& p = job->params;
    PlotPicture& picture = *job->picture;
    if (p.gate) {
        WinPostMsg(job->clientWindow, WM_NULL, nullptr, nullptr);
        // stopRequested is not looked at here: a stop waits until the test has made the gate
        // nonzero.
        while (p.gate->load() == 0)
            DosSleep(1);
    }
    picture.width = p.width;
    picture.height = p.height;
    PlotBitmap* bitmap = p.colour == 1 ? new ColorPlotBitmap() : new PlotBitmap();
    bitmap->create(picture);
    job->plotBitmap = bitmap;
    HWND client = job->clientWindow;
    int lastPosted = -1;
    for (int step = 0; step < p.steps || p.runUntilStopped == 1; ++step) {
        int percent = p.steps > 0 ? (step % p.steps) * 100 / p.steps : 0;
        // 20 steps post 0, 5 and so on to 95. With 200 steps each percent comes up twice, and
        // lastPosted drops the repeat.
        if (percent % 5 == 0 && percent != lastPosted) {
            lastPosted = percent;
            WinPostMsg(client, UM_PROGRESS, MPFROMLONG(percent), nullptr);
        }
        // Neighbouring steps share a bound, so a round draws each column once. Width 10 in 20
        // steps gives step 0 no column and step 1 column 0.
        LONG first = p.width * (step % p.steps) / p.steps;
        LONG last = p.width * (step % p.steps + 1) / p.steps;
        for (LONG x = first; x < last; ++x) {
            for (LONG y = 0; y < p.height; ++y) {
                POINTL pel{x, y};
                if (patternPel(x, y))
                    GpiSetPel(bitmap->memoryPS, &pel);
            }
        }
        if (p.stepDelayMs > 0)
            DosSleep(static_cast<ULONG>(p.stepDelayMs));
        if (job->stopRequested == 1) {
            endCalculation(picture, job->finished, client, CalculationEnd::Stopped);
            return;
        }
    }
    if (p.endDelayMs > 0) {
        finishLate(picture, job->finished, client, static_cast<ULONG>(p.endDelayMs));
        return;
    }
    endCalculation(picture, job->finished, client, CalculationEnd::Completed);
}

// A completed end whose UM_CALCDONE comes DELAYMS after the flags, as when
// the thread loses the processor between the two. The job may be released
// once its flag is set, so only copies are used afterwards.
void TestPatternWindow::finishLate(PlotPicture& picture, std::atomic<std::int32_t>& jobFinished, HWND client,
                                   ULONG delayMs)
{
    picture.finished = 1;
    jobFinished = 1;
    DosSleep(delayMs);
    WinPostMsg(client, UM_CALCDONE, nullptr, nullptr);
}

void TestPatternWindow::runWindowThread(void* record)
{
    runPlotWindowThread<TestPatternWindow, TestPatternParams>(record);
    delete static_cast<TestPatternParams*>(record);
}

TID TestPatternWindow::open(const TestPatternParams& params)
{
    return beginThread(runWindowThread, 128000, new TestPatternParams(params));
}
