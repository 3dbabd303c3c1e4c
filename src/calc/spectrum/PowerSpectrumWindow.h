// The power spectrum window: the squared magnitude of the direct DFT of one
// orbit for a band of frequency indices, drawn once all are known.
#pragma once

#include <cstdio>

#include "calc/spectrum/SpectrumData.h"
#include "calc/spectrum/PowerSpectrumJob.h"
#include "calc/spectrum/PowerSpectrumParams.h"
#include "plot/CalculationWindow.h"
#include "calc/spectrum/SpectrumRulers.h"
#include "calc/spectrum/SpectrumReadout.h"

// Dialog 6 and the copies between the record and the job.
struct PowerSpectrumTraits {
    static LONG edit(PowerSpectrumParams& params) { return editPowerSpectrumParams(params); }
    static LONG show(PowerSpectrumParams& params, const char* caption)
    {
        return showPowerSpectrumParams(params, caption);
    }
    static void fillJob(const PowerSpectrumParams& params, PowerSpectrumJob& job);
    static PowerSpectrumParams describe(const PowerSpectrumJob& job);
    static std::string readout(const PowerSpectrumJob& job, std::int32_t x, std::int32_t y)
    {
        return spectrumReadout(job.input, job.finished == 1 ? job.scaling : SpectrumScaling{}, x, y);
    }
    static FrameRulers rulers(const PowerSpectrumJob& job, LONG width, LONG height)
    {
        return spectrumRulers(job.input, job.finished == 1 ? job.scaling : SpectrumScaling{}, width, height);
    }
    static bool writeData(const PowerSpectrumJob& job, std::FILE* file) { return writeSpectrumData(job.input, file); }
};

class PowerSpectrumWindow : public CalculationWindowOf<PowerSpectrumParams, PowerSpectrumJob, PowerSpectrumTraits> {
public:
    // The stack of this class's window thread.
    static constexpr ULONG WINDOW_STACK = 64000;

    PowerSpectrumWindow();

    static void runWindowThread(void* record);
    // The calculation thread routine.
    static void runCalculation(void* job);
};
