// The Liapunov exponent window: one column per lambda at the height of the
// estimated exponent, with a zero line.
#pragma once

#include "calc/liapunov/LiapunovJob.h"
#include "calc/liapunov/LiapunovParams.h"
#include "plot/PlotWindow.h"

class LiapunovWindow : public PlotWindow {
public:
    LiapunovWindow();

    int startCalculation() override;
    int stopCalculation() override;
    int showPopupMenu(MPARAM pointerPos, MPARAM flags) override;
    int updatePopupMenu() override;
    int handleMessage(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) override;

    // The window thread routine: record is a LiapunovParams made with new
    // (released when the window ends) or null for the defaults.
    static void runWindowThread(void* record);
    // The calculation thread routine.
    static void runCalculation(void* job);

private:
    LiapunovJob* currentJob() { return static_cast<LiapunovJob*>(job); }
    // The parameters of the running calculation, read-only.
    static void showInfo(PlotWindow& window);
};
