/*
 * Computes a picture's width; rounding to double first keeps a quotient barely above 640 from
 * becoming 641.
 */
#include "calc/common/LambdaSweep.h"

#include "calc/common/PixelConversion.h"

#include <cmath>

std::int32_t pictureWidthFor(long double lambdaMin, long double lambdaMax, long double lambdaStep)
{
    const auto quotient = static_cast<double>((lambdaMax - lambdaMin) / lambdaStep);
    return toPixel(std::ceil(quotient));
}
