// The ticks of one side of a view past the reach of long double, computed
// from the bounds' exact texts: multiples of a 1-2-5 step at the nearest
// of the side's sampled pels (pel p at from + p·(to − from)/pels, the
// readout's corners), each labelled exactly with the step's decimals in
// the readout's notation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calc/common/AxisTicks.h"

// The ticks of the side from FROM to TO over PELS pels, one every SPACING
// pels or more, computed at PRECISION bits (enough for the bounds'
// magnitude down to a pel); none for texts that are not numbers in order.
std::vector<AxisTick> deepAxisTicks(const std::string& from, const std::string& to, std::int32_t pels, int spacing,
                                    long precision);

// The text of n × 10^exponent with −exponent decimals (none for an
// exponent of 0 or more): fixed point while its decimal exponent lies
// within BigFloat's fixed-point exponents, otherwise d.ddd…e±N with every
// digit of n; "0" for zero.
std::string decimalTickLabel(const std::string& digitsOfN, long exponent);
