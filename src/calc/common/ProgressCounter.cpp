#include "calc/common/ProgressCounter.h"

#include "calc/common/PixelConversion.h"

ProgressCounter::ProgressCounter(std::int32_t steps, std::int32_t postEvery)
    : progressStep(100.0f / static_cast<float>(steps)), postEvery(postEvery)
{
}

bool ProgressCounter::next(std::int32_t& percentToPost)
{
    // toPixel truncates like any other conversion and keeps an infinite
    // percentage (no steps) defined.
    const std::int32_t percent = toPixel(progress);
    if (postEvery == 0 || percent % postEvery != 0 || percent == lastPosted) {
        return false;
    }
    lastPosted = percent;
    percentToPost = percent;
    return true;
}

void ProgressCounter::advance()
{
    progress += progressStep;
}

std::int32_t postEveryFor(std::int32_t width, std::int32_t transientIterations,
                          std::int32_t plotIterations)
{
    // The sum wraps as a 32-bit integer would; the product of two 32-bit
    // integers is exact in the 64-bit mantissa.
    const auto sum = static_cast<std::int32_t>(static_cast<std::uint32_t>(transientIterations) +
                                               static_cast<std::uint32_t>(plotIterations));
    const long double work = static_cast<long double>(width) * static_cast<long double>(sum);
    return work > 5000000.0L ? kPostEveryPercent : kPostEveryFivePercent;
}
