// One orbit of the cobweb construction: the value it came from and the one
// it has reached, its start and the steps it made. A new orbit starts with
// all three values at the chosen start value and no step.
#pragma once

#include <cstdint>

struct StartValue {
    long double previous = 0.0L;
    long double current = 0.0L;
    long double start = 0.0L;
    std::int32_t steps = 0;
};
