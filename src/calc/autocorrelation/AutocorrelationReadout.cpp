/*
 * Runs the kernel's row formula backwards to turn a pel into a lag and a covariance, then formats
 * both as text.
 */
#include "calc/autocorrelation/AutocorrelationReadout.h"

#include "calc/common/ReadoutText.h"

AutocorrelationPlace autocorrelationPlace(const AutocorrelationPlan& plan, std::int32_t column, std::int32_t row)
{
    auto rowOf = [&plan](long double c) { return autocorrelationRow(plan, c); };
    AutocorrelationPlace place;
    place.lag = column;
    // A picture one row high has half = 0: every C lies on row 0.
    if (!(plan.half > 0.0L)) {
        place.c = -1.0L;
        return place;
    }
    // Solves row = (1 + C) × half for C: with half = 200, row 250 gives 0.25, and one row spans
    // 0.005. The forward mapping goes along so that the edge can agree with the kernel's own
    // rounding.
    place.c = lowerEdge(static_cast<long double>(row) / plan.half - 1.0L, row, rowOf);
    place.cStep = 1.0L / plan.half;
    return place;
}

std::string autocorrelationReadout(const AutocorrelationInput& input, std::int32_t column, std::int32_t row)
{
    const AutocorrelationPlace place = autocorrelationPlace(planAutocorrelation(input), column, row);
    return "lag = " + std::to_string(place.lag) + "   C = " + readoutEdge(place.c, place.cStep);
}
