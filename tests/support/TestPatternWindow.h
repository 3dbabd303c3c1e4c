// A plot window for testing the framework: its calculation thread draws a
// known pattern into a PlotBitmap, posts progress and completes, or runs
// until it is asked to stop.
#pragma once

#include <atomic>
#include <cstdint>

#include "plot/PlotBitmap.h"
#include "plot/PlotWindow.h"

struct TestPatternParams {
    std::int32_t width = 200;
    std::int32_t height = 200;
    std::int32_t steps = 20; // progress steps (columns are split among them)
    std::int32_t stepDelayMs = 0; // sleep after each step
    std::int32_t runUntilStopped = 0; // 1: keep calculating until stopRequested
    std::int32_t cancel = 0; // 1: the start is cancelled as by the dialog
    std::int32_t colour = 0; // 1: draw into a ColorPlotBitmap
    std::int32_t endDelayMs = 0; // sleep between the finished flags and UM_CALCDONE
    std::atomic<int>* gate = nullptr; // when set, the calculation waits until it is nonzero
    HWND dialogOwner = NULLHANDLE;
};

struct TestPatternJob {
    PlotPicture* picture = nullptr;
    TestPatternParams params;
    PlotBitmap* plotBitmap = nullptr;
    std::atomic<std::int32_t> finished{0};
    HWND clientWindow = NULLHANDLE;
    HWND frameWindow = NULLHANDLE;
    TID calcThread = 0;
    std::atomic<std::int32_t> stopRequested{0};
};

class TestPatternWindow : public PlotWindow {
public:
    TestPatternWindow();
    ~TestPatternWindow() override;

    int startCalculation() override;
    int stopCalculation() override;

    // Starts a window thread for a copy of the record; returns its thread id.
    static TID open(const TestPatternParams& params);
    static void runWindowThread(void* record);
    // The pel the pattern sets at (x, y).
    static bool patternPel(LONG x, LONG y);

    // Jobs released by stopCalculation since the counter was reset.
    static std::atomic<int> jobsReleased;

private:
    static void runCalculation(void* job);
    static void finishLate(PlotPicture& picture, std::atomic<std::int32_t>& jobFinished, HWND client, ULONG delayMs);
};
