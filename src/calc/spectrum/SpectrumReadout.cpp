/*
 * Inverts the drawing: from a pixel it finds the frequency index and the power that belong there
 * and writes them as text. spectrumPlace computes both and spectrumReadout formats them. The
 * forward mappings are repeated here as lambdas and must match those of spectrumPoint.
 */
#include "calc/spectrum/SpectrumReadout.h"

#include <cmath>

#include "calc/common/PixelConversion.h"
#include "calc/common/ReadoutText.h"

namespace {

// The power at the lower edge of the row and the width of the row there.
void placePower(const SpectrumScaling& scaling, std::int32_t row, SpectrumPlace& place)
{
    const long double yScale = scaling.yScale;
    const auto r = static_cast<long double>(row);
    if (scaling.drawing == SpectrumDrawing::Linear) {
        auto rowOf = [yScale](long double s) { return toPixel(s * yScale); };
        // The quotient alone may round into a neighbouring row, so lowerEdge also gets the forward
        // mapping.
        place.power = lowerEdge(r / yScale, row, rowOf);
        place.powerStep = 1.0L / yScale;
    } else if (scaling.drawing == SpectrumDrawing::Logarithmic) {
        const long double lnMinS = scaling.lnMinS;
        auto rowOf = [yScale, lnMinS](long double s) { return toPixel((std::log(s) - lnMinS) * yScale); };
        const long double edge = lowerEdge(std::exp(r / yScale + lnMinS), row, rowOf);
        place.power = edge;
        // One row up multiplies the power by e^(1 / yScale), and expm1 keeps the digits of a small
        // step. At yScale = 86.6 a row spans about 1.2 % of its edge.
        place.powerStep = edge * std::expm1(1.0L / yScale);
    }
}

}  // namespace

// Columns are trunc(j × xScale) for j = 0 … M.
SpectrumPlace spectrumPlace(const PowerSpectrumPlan& plan, const SpectrumScaling& scaling, std::int32_t column,
                            std::int32_t row)
{
    const long double xScale = plan.xScale;
    auto columnOf = [xScale](long double j) { return toPixel(j * xScale); };
    SpectrumPlace place;
    const long double j = std::isfinite(xScale) ? lowerEdge(column / xScale, column, columnOf) : 0.0L;
    const long double firstIndex = std::ceil(j);
    // With M = 100 and 400 columns, xScale is 4: column 5 gives j = 1.25, and the next whole
    // index, 2, falls in column 8, so column 5 has no frequency and k stays fractional.
    place.kDrawn = firstIndex <= plan.lastIndex && columnOf(firstIndex) == column;
    place.k = static_cast<long double>(plan.input.kStart) + (place.kDrawn ? firstIndex : j);
    place.kStep = std::isfinite(xScale) ? 1.0L / xScale : 1.0L;
    placePower(scaling, row, place);
    return place;
}

std::string spectrumReadout(const PowerSpectrumInput& input, const SpectrumScaling& scaling, std::int32_t column,
                            std::int32_t row)
{
    const SpectrumPlace place = spectrumPlace(planPowerSpectrum(input), scaling, column, row);
    std::string text = "k = " + (place.kDrawn ? std::to_string(static_cast<long long>(place.k))
                                              : readoutEdge(place.k, place.kStep));
    // A Nothing scaling, such as the one passed before the job is finished, leaves only k in the
    // text.
    if (place.power)
        text += "   power = " + readoutEdge(*place.power, place.powerStep);
    return text;
}
