// The lambda a column of a picture over lambda is computed at.
#pragma once

#include <cstdint>

// lambdaMin advanced by lambdaStep COLUMN times by repeated addition, as
// the sweep accumulates it (not lambdaMin + column × lambdaStep, which
// rounds differently).
inline long double lambdaOfColumn(long double lambdaMin, long double lambdaStep, std::int32_t column)
{
    long double lambda = lambdaMin;
    for (std::int32_t c = 0; c < column; ++c)
        lambda = lambda + lambdaStep;
    return lambda;
}
