/*
 * Computes the orbit and all powers afresh from the input, without using the buffers of a picture,
 * so it needs no finished job. The same kernel functions as in the window supply the numbers.
 */
#include "calc/spectrum/SpectrumData.h"

#include <vector>

#include "plot/CsvTable.h"
#include "plot/OrderedParallel.h"

// The powers on the worker pool, written in frequency order.
bool writeSpectrumData(const PowerSpectrumInput& input, std::FILE* file)
{
    const PowerSpectrumPlan plan = planPowerSpectrum(input);
    std::vector<long double> orbit(spectrumOrbitLength(plan));
    computeSpectrumOrbit(plan, orbit);
    CsvTable table(file, {"k", "power"});
    computeInOrder<long double>(
        static_cast<std::size_t>(plan.frequencyCount), true,
        [&](std::size_t j, long double& power) {
            power = spectralPower(orbit, plan.input.kStart + static_cast<std::int32_t>(j));
        },
        [&](std::size_t j, const long double& power) {
            table.integer(plan.input.kStart + static_cast<std::int64_t>(j)).real(power);
            table.endRow();
            return table.good();
        });
    // Asks the table and not the pass for the outcome, so the answer also holds for a band without
    // rows.
    return table.good();
}
