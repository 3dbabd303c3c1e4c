// The logistic map x' = lambda·x·(1 − x) in the calculations' order of
// operations.
#pragma once

#include <cmath>

// One step of the map: (lambda × x) × (1 − x), in extended precision.
inline long double logisticStep(long double lambda, long double x)
{
    return (lambda * x) * (1.0L - x);
}

// The default start value of the orbits: (sqrt(5) - 1) / 2 in extended
// precision, computed when a record is made.
inline long double goldenMeanStart()
{
    return (std::sqrt(5.0L) - 1.0L) / 2.0L;
}
