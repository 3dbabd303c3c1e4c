// The logistic map x' = lambda·x·(1 − x) in the calculations' order of
// operations.
#pragma once

// One step of the map: (lambda × x) × (1 − x), in extended precision.
inline long double logisticStep(long double lambda, long double x)
{
    return (lambda * x) * (1.0L - x);
}
