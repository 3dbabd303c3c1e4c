// The bifurcation diagram window: asks its parameters, computes the diagram
// in a calculation thread and shows it.
#pragma once

#include "calc/bifurcation/LogisticMapJob.h"
#include "calc/bifurcation/LogisticMapParams.h"
#include "plot/PlotWindow.h"

class LogisticMapWindow : public PlotWindow {
public:
    LogisticMapWindow();

    int startCalculation() override;
    int stopCalculation() override;
    int onDoubleClick(MPARAM pointerPos, MPARAM flags) override;
    int showPopupMenu(MPARAM pointerPos, MPARAM flags) override;
    int updatePopupMenu() override;
    int handleMessage(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) override;

    // The window thread routine: record is a LogisticMapParams made with new
    // (released when the window ends) or null for the defaults.
    static void runWindowThread(void* record);
    // The calculation thread routine: computes and draws the diagram.
    static void runCalculation(void* job);

private:
    LogisticMapJob* currentJob() { return static_cast<LogisticMapJob*>(job); }
    // The parameters of the running calculation, read-only.
    static void showInfo(PlotWindow& window);
};
