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
