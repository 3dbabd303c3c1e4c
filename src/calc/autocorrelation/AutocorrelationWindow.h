// The autocorrelation window: the autocovariance of one orbit, one column
// per lag, with 0 at mid-height.
#pragma once

#include <cstdio>

#include "calc/autocorrelation/AutocorrelationData.h"
#include "calc/autocorrelation/AutocorrelationJob.h"
#include "calc/autocorrelation/AutocorrelationParams.h"
#include "plot/CalculationWindow.h"
#include "calc/autocorrelation/AutocorrelationRulers.h"
#include "calc/autocorrelation/AutocorrelationReadout.h"

// Dialog 1009 and the copies between the record and the job.
struct AutocorrelationTraits {
    static LONG edit(AutocorrelationParams& params) { return editAutocorrelationParams(params); }
    static LONG show(AutocorrelationParams& params, const char* caption)
    {
        return showAutocorrelationParams(params, caption);
    }
    // Copies the confirmed record into the job, whose input has no place for dialogOwner; a new
    // parameter must be carried both here and in describe.
    static void fillJob(const AutocorrelationParams& params, AutocorrelationJob& job);
    static AutocorrelationParams describe(const AutocorrelationJob& job);
    // Reads the job's input, not the dialog record, so the values belong to the parameters this
    // picture was computed from.
    static std::string readout(const AutocorrelationJob& job, std::int32_t x, std::int32_t y)
    {
        return autocorrelationReadout(job.input, x, y);
    }
    static FrameRulers rulers(const AutocorrelationJob& job, LONG width, LONG height)
    {
        return autocorrelationRulers(job.input, width, height);
    }
    // Computes the series and every lag again from the input instead of reading the picture back,
    // so C is not rounded to pel rows, but a long calculation costs its time again.
    static bool writeData(const AutocorrelationJob& job, std::FILE* file)
    {
        return writeAutocorrelationData(job.input, file);
    }
};

class AutocorrelationWindow
    : public CalculationWindowOf<AutocorrelationParams, AutocorrelationJob, AutocorrelationTraits> {
public:
    AutocorrelationWindow();

    // Static because a thread entry is a plain function with one untyped pointer; no window object
    // comes with it.
    static void runWindowThread(void* record);
    // The calculation thread routine.
    static void runCalculation(void* job);
};
