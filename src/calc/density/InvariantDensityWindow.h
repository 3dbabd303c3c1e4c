// The invariant density window: a histogram of one orbit, one bin per
// column, each bin one point at its count relative to the fullest bin.
#pragma once

#include <cstdio>

#include "calc/density/DensityData.h"
#include "calc/density/InvariantDensityJob.h"
#include "calc/density/InvariantDensityParams.h"
#include "plot/CalculationWindow.h"
#include "calc/density/DensityRulers.h"
#include "calc/density/DensityReadout.h"

// Dialog 1006 and the copies between the record and the job.
struct InvariantDensityTraits {
    static LONG edit(InvariantDensityParams& params) { return editInvariantDensityParams(params); }
    static LONG show(InvariantDensityParams& params, const char* caption)
    {
        return showInvariantDensityParams(params, caption);
    }
    static void fillJob(const InvariantDensityParams& params, InvariantDensityJob& job);
    static InvariantDensityParams describe(const InvariantDensityJob& job);
    static std::string readout(const InvariantDensityJob& job, std::int32_t x, std::int32_t y)
    {
        return densityReadout(job.input, job.maxCount, x, y);
    }
    static FrameRulers rulers(const InvariantDensityJob& job, LONG width, LONG height)
    {
        return densityRulers(job.input, job.maxCount, width, height);
    }
    static bool writeData(const InvariantDensityJob& job, std::FILE* file) { return writeDensityData(job.input, file); }
};

class InvariantDensityWindow
    : public CalculationWindowOf<InvariantDensityParams, InvariantDensityJob, InvariantDensityTraits> {
public:
    InvariantDensityWindow();

    static void runWindowThread(void* record);
    // The calculation thread routine.
    static void runCalculation(void* job);
};
