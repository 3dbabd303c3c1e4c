// The Liapunov exponent window: one column per lambda at the height of the
// estimated exponent, with a zero line.
#pragma once

#include <cstdio>

#include "calc/liapunov/LiapunovData.h"
#include "calc/liapunov/LiapunovJob.h"
#include "calc/liapunov/LiapunovParams.h"
#include "plot/CalculationWindow.h"
#include "calc/liapunov/LiapunovRulers.h"
#include "calc/liapunov/LiapunovReadout.h"

// Dialog 1003 and the copies between the record and the job.
struct LiapunovTraits {
    static LONG edit(LiapunovParams& params) { return editLiapunovParams(params); }
    static LONG show(LiapunovParams& params, const char* caption) { return showLiapunovParams(params, caption); }
    static void fillJob(const LiapunovParams& params, LiapunovJob& job);
    static LiapunovParams describe(const LiapunovJob& job);
    static std::string readout(const LiapunovJob& job, std::int32_t x, std::int32_t y)
    {
        return liapunovReadout(job.input, x, y);
    }
    static FrameRulers rulers(const LiapunovJob& job, LONG width, LONG height)
    {
        return liapunovRulers(job.input, width, height);
    }
    static bool writeData(const LiapunovJob& job, std::FILE* file) { return writeLiapunovData(job.input, file); }
};

class LiapunovWindow : public CalculationWindowOf<LiapunovParams, LiapunovJob, LiapunovTraits> {
public:
    LiapunovWindow();

    // The window thread routine: record is a LiapunovParams made with new
    // (released when the window ends) or null for the defaults.
    static void runWindowThread(void* record);
    // The calculation thread routine.
    static void runCalculation(void* job);
};
