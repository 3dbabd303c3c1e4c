// One orbit of the cobweb construction: the value it came from and the one
// it has reached. A new orbit starts with both at the chosen start value.
#pragma once

struct StartValue {
    long double previous = 0.0L;
    long double current = 0.0L;
};
