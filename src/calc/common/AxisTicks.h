// The ticks of a ruler along a picture's edge: nice values 1, 2 or 5 times
// a power of ten apart, each at the pel whose readout holds it, labelled
// with the decimals of the step.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// How an axis maps pels to values, as its readout reads them.
enum class AxisMapping {
    Sampled, // the pel shows the value computed at it: the nearest pel
    Binned, // the pel holds values from its value up to the next pel's
};

// One tick: the pel along the axis (0 at the left or bottom) and its label.
struct AxisTick {
    std::int32_t pel = 0;
    long double value = 0.0L;
    std::string label;
};

// One axis of a picture: PELS pels whose readout values are valueAt(pel),
// rising with the pel.
struct AxisScale {
    std::int32_t pels = 0;
    AxisMapping mapping = AxisMapping::Binned;
    std::function<long double(std::int32_t)> valueAt;
};

// The least step 1, 2 or 5 × 10^e at which SPAN holds at most MOST steps;
// 0 for a span or count that gives none.
long double niceStep(long double span, int most);

// The multiples of STEP within [LOW, HIGH], rising; none for a step that
// is not positive or would give more than 10000.
std::vector<long double> stepMultiples(long double low, long double high, long double step);

// The pel of the axis that holds V: the binned pel whose interval holds it
// (the last pel holds everything above it) or the sampled pel nearest to
// it; -1 outside the axis.
std::int32_t pelOfValue(const AxisScale& scale, long double v);

// The label of a tick at V on an axis STEP apart: the readout's text with
// exactly the decimals of the step.
std::string tickLabel(long double v, long double step);

// The ticks of the axis, one every SPACING pels or more.
std::vector<AxisTick> axisTicks(const AxisScale& scale, int spacing);

// A step of m × 10^e, m one of 1, 2, 5: the decimal form of a niceStep.
struct DecimalStep {
    int mantissa = 1;
    long exponent = 0;
};
// The decimal form of a positive STEP of niceStep.
DecimalStep decimalStepOf(long double step);

// The label of a tick at m × 10^e on a logarithmic axis: fixed point for
// 10^-4 ≤ 10^e ≤ 10^4 ("0.002", "500"), otherwise "2e-7", "1e12".
std::string logTickLabel(int mantissa, long exponent);

// The ticks of an axis whose values grow by a constant factor from pel
// to pel (a logarithmic scale of positive values): the powers of ten, of
// every decade or, where decades crowd, of every 2nd, 5th, 10th …; 1, 2
// and 5 times each power where a decade has room for them; the linear
// ticks where the axis holds fewer than two of those, or a value that is
// not positive.
std::vector<AxisTick> logAxisTicks(const AxisScale& scale, int spacing);
