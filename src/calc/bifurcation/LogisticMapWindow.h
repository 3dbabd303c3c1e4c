// The bifurcation diagram window: asks its parameters, computes the diagram
// in a calculation thread and shows it.
#pragma once

#include <cstdio>

#include "calc/bifurcation/BifurcationData.h"
#include "calc/bifurcation/LogisticMapJob.h"
#include "calc/bifurcation/LogisticMapParams.h"
#include "plot/CalculationWindow.h"
#include "calc/bifurcation/BifurcationRulers.h"
#include "calc/bifurcation/BifurcationReadout.h"

// The popup's item after the shared ones: the window's record again, shaded
// by visit density or, when checked, one bit a pel.
constexpr USHORT IDM_POPUP_SHADE_DENSITY = 121;

// Dialog 10000 and the copies between the record and the job.
struct LogisticMapTraits {
    static LONG edit(LogisticMapParams& params) { return editLogisticMapParams(params); }
    static LONG show(LogisticMapParams& params, const char* caption) { return showLogisticMapParams(params, caption); }
    static void fillJob(const LogisticMapParams& params, LogisticMapJob& job);
    static LogisticMapParams describe(const LogisticMapJob& job);
    static std::string readout(const LogisticMapJob& job, std::int32_t x, std::int32_t y)
    {
        return bifurcationReadout(job.input, x, y);
    }
    static FrameRulers rulers(const LogisticMapJob& job, LONG width, LONG height)
    {
        return bifurcationRulers(job.input, width, height);
    }
    static bool writeData(const LogisticMapJob& job, std::FILE* file) { return writeBifurcationData(job.input, file); }
};

class LogisticMapWindow : public CalculationWindowOf<LogisticMapParams, LogisticMapJob, LogisticMapTraits> {
public:
    LogisticMapWindow();

    int onDoubleClick(MPARAM pointerPos, MPARAM flags) override;
    int updatePopupMenu() override;
    int handleMessage(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) override;

    // The window thread routine: record is a LogisticMapParams made with new
    // (released when the window ends) or null for the defaults.
    static void runWindowThread(void* record);
    // The calculation thread routine: computes and draws the diagram.
    static void runCalculation(void* job);

private:
    // "Shade by density": switches the shade of the confirmed record and
    // computes it again in this window.
    void toggleShade();
};
