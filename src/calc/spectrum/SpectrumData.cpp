#include "calc/spectrum/SpectrumData.h"

#include <vector>

#include "plot/CsvTable.h"

bool writeSpectrumData(const PowerSpectrumInput& input, std::FILE* file)
{
    const PowerSpectrumPlan plan = planPowerSpectrum(input);
    std::vector<long double> orbit(spectrumOrbitLength(plan));
    std::vector<long double> spectrum(static_cast<std::size_t>(plan.frequencyCount) + 1);
    computeSpectrumOrbit(plan, orbit);
    SpectrumRange range;
    computeSpectrum(plan, orbit, spectrum, range, [] {}, [] { return false; });
    CsvTable table(file, {"k", "power"});
    for (std::int32_t j = 0; j < plan.frequencyCount && table.good(); ++j) {
        table.integer(plan.input.kStart + j).real(spectrum[static_cast<std::size_t>(j)]);
        table.endRow();
    }
    return table.good();
}
