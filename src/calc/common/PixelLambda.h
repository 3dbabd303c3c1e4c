// The parameter value a picture pixel stands for, as the analyses opened
// from the bifurcation diagram take it.
#pragma once

#include <cstdint>

// v0 + (p / n) × (v1 − v0) in extended precision from the integers p and n:
// pixel 0 is v0, and n, which no pixel reaches, would be v1.
inline long double valueOfPixel(long double v0, long double v1, std::int32_t p, std::int32_t n)
{
    return v0 + (static_cast<long double>(p) / static_cast<long double>(n)) * (v1 - v0);
}
