// The graphic construction window: the cobweb diagram of the logistic map
// for one lambda, animated orbit by orbit by a drawing thread, with start
// values picked on the picture, a pause, the delay, the drawn iterate and
// the Clear commands in its popup menu 2.
#pragma once

#include "calc/construction/GraphicConstructionJob.h"
#include "calc/construction/GraphicConstructionParams.h"
#include "plot/CalculationWindow.h"
#include "calc/construction/ConstructionRulers.h"
#include "calc/construction/ConstructionReadout.h"

// Dialog 1 and the copies between the record and the job.
struct GraphicConstructionTraits {
    static LONG edit(GraphicConstructionParams& params) { return editGraphicConstructionParams(params); }
    static LONG show(GraphicConstructionParams& params, const char* caption)
    {
        return showGraphicConstructionParams(params, caption);
    }
    static void fillJob(const GraphicConstructionParams& params, GraphicConstructionJob& job);
    static GraphicConstructionParams describe(const GraphicConstructionJob& job);
    static std::string readout(const GraphicConstructionJob& job, std::int32_t x, std::int32_t y)
    {
        return constructionReadout(job.pictureWidth, job.pictureHeight, x, y);
    }
    static FrameRulers rulers(const GraphicConstructionJob& job, LONG width, LONG height)
    {
        return constructionRulers(width, height);
    }
    // The orbits of the start values as they stand.
    static bool writeData(const GraphicConstructionJob& job, std::FILE* file);
};

class GraphicConstructionWindow
    : public CalculationWindowOf<GraphicConstructionParams, GraphicConstructionJob, GraphicConstructionTraits> {
public:
    GraphicConstructionWindow();

    static void runWindowThread(void* record);
    // The drawing thread routine.
    static void runCalculation(void* job);

    // Adds a start value picked in the double-clicked column.
    int onDoubleClick(MPARAM pointerPos, MPARAM flags) override;
    int showPopupMenu(MPARAM pointerPos, MPARAM flags) override;
    int updatePopupMenu() override;
    // The popup's commands and the key presses of the key-press delay.
    int handleMessage(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) override;

private:
    enum class ItemState { Enabled, Disabled };

    // The drawing thread runs: a job exists and the picture is not finished.
    bool running() const;
    void command(USHORT id);
    // A key press counts only in key-press mode with start values.
    void keyPressed(MPARAM mp1);
    // Picks a column with the tracker from START, confirms x0 in dialog 4
    // and appends it. The tracker and the dialog run the window's messages,
    // so the window may close and free its job inside them: the job is
    // looked up again afterwards.
    void addStartValue(MPARAM start);
    // "~Save" and "~Copy": MESSAGE to the client once the animation ended.
    void sendWhenEnded(ULONG message);
    // "Export data…": the orbits as a table once the animation ended.
    void exportWhenEnded();
    void togglePause();
    void editDelaySettings();
    void setRunningDelay(std::int32_t delayMode, std::int32_t delayMs);
    void editIterateN();
    void setItemState(USHORT id, ItemState state);
};
