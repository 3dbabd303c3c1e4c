#include "calc/common/AxisTicks.h"

#include <algorithm>
#include <cmath>

#include "calc/common/ReadoutText.h"

long double niceStep(long double span, int most)
{
    if (!(span > 0.0L) || !std::isfinite(span) || most < 1)
        return 0.0L;
    const long double least = span / static_cast<long double>(most);
    long double unit = std::pow(10.0L, std::floor(std::log10(least)));
    // The power may come out a unit in the last place off either way.
    if (unit > least)
        unit /= 10.0L;
    for (;;) {
        for (long double factor : {1.0L, 2.0L, 5.0L}) {
            const long double step = factor * unit;
            if (step >= least * (1.0L - 1e-15L))
                return step;
        }
        unit *= 10.0L;
    }
}

std::vector<long double> stepMultiples(long double low, long double high, long double step)
{
    constexpr long double kMost = 10000.0L;
    std::vector<long double> values;
    if (!(step > 0.0L) || !std::isfinite(low) || !std::isfinite(high) || high < low)
        return values;
    const long double first = std::ceil(low / step);
    const long double last = std::floor(high / step);
    // Multiples too far out for k to count them one by one (a range finer
    // than its values' long double resolution) give none.
    if (last - first >= kMost || std::fabs(first) >= 0x1p63L || std::fabs(last) >= 0x1p63L)
        return values;
    for (long double k = first; k <= last; k += 1.0L) {
        const long double v = k * step;
        if (v >= low && v <= high)
            values.push_back(v);
    }
    return values;
}

std::int32_t pelOfValue(const AxisScale& scale, long double v)
{
    if (scale.pels <= 0 || v < scale.valueAt(0))
        return -1;
    if (scale.mapping == AxisMapping::Sampled && v > scale.valueAt(scale.pels - 1))
        return -1;
    // The last pel whose value is at or below v.
    std::int32_t low = 0;
    std::int32_t high = scale.pels - 1;
    while (low < high) {
        const std::int32_t mid = low + (high - low + 1) / 2;
        if (scale.valueAt(mid) <= v)
            low = mid;
        else
            high = mid - 1;
    }
    if (scale.mapping == AxisMapping::Binned)
        return low;
    if (low + 1 < scale.pels && scale.valueAt(low + 1) - v < v - scale.valueAt(low))
        return low + 1;
    return low;
}

std::string tickLabel(long double v, long double step)
{
    // The readout shows the fewest decimals finer than its step; half as
    // much again makes that exactly the decimals of a 1-2-5 step.
    return readoutSample(v, 1.5L * step);
}

std::vector<AxisTick> axisTicks(const AxisScale& scale, int spacing)
{
    std::vector<AxisTick> ticks;
    if (scale.pels < 2 || spacing < 1)
        return ticks;
    const long double low = scale.valueAt(0);
    const long double last = scale.valueAt(scale.pels - 1);
    // A binned axis's last pel holds values up to one pel more.
    const long double high =
        scale.mapping == AxisMapping::Binned ? last + (last - low) / static_cast<long double>(scale.pels - 1) : last;
    const long double step = niceStep(high - low, std::max(1, scale.pels / spacing));
    for (long double v : stepMultiples(low, high, step)) {
        // The edge above the last pel, reached within rounding.
        if (scale.mapping == AxisMapping::Binned && v >= high - (high - low) * 1e-12L)
            continue;
        const std::int32_t pel = pelOfValue(scale, v);
        // Far enough from the last tick for a label (a scale that is not
        // linear crowds its values).
        if (pel >= 0 && (ticks.empty() || pel - ticks.back().pel >= (spacing + 1) / 2))
            ticks.push_back(AxisTick{pel, v, tickLabel(v, step)});
    }
    return ticks;
}

DecimalStep decimalStepOf(long double step)
{
    long exponent = std::lround(std::floor(std::log10(step) + 1e-12L));
    int mantissa = static_cast<int>(std::lround(step / std::pow(10.0L, static_cast<long double>(exponent))));
    if (mantissa >= 10) {
        mantissa /= 10;
        ++exponent;
    }
    return DecimalStep{std::max(1, mantissa), exponent};
}

std::string logTickLabel(int mantissa, long exponent)
{
    constexpr long kFixedExponents = 4;
    if (exponent < -kFixedExponents || exponent > kFixedExponents)
        return std::to_string(mantissa) + "e" + std::to_string(exponent);
    const long double unit = std::pow(10.0L, static_cast<long double>(exponent));
    return tickLabel(static_cast<long double>(mantissa) * unit, unit);
}

namespace {

// Whether ticks PELS apart keep SPACING, within rounding.
bool keepsSpacing(long double pels, int spacing)
{
    return pels >= static_cast<long double>(spacing) * (1.0L - 1e-9L);
}

// The decades between ticks of powers of ten alone: the least 1, 2, 5,
// 10, 20 … at which ticks lie SPACING pels apart.
long decadeStride(long double pelsPerDecade, int spacing)
{
    for (long unit = 1;; unit *= 10) {
        for (long factor : {1L, 2L, 5L}) {
            if (keepsSpacing(static_cast<long double>(factor * unit) * pelsPerDecade, spacing) || unit > 100000)
                return factor * unit;
        }
    }
}

} // namespace

std::vector<AxisTick> logAxisTicks(const AxisScale& scale, int spacing)
{
    if (scale.pels < 2 || spacing < 1)
        return {};
    const long double low = scale.valueAt(0);
    const long double last = scale.valueAt(scale.pels - 1);
    if (!(low > 0.0L) || !(last > low) || !std::isfinite(last))
        return axisTicks(scale, spacing);
    // A binned axis's last pel holds values up to one factor more.
    const long double high = scale.mapping == AxisMapping::Binned
        ? last * std::pow(last / low, 1.0L / static_cast<long double>(scale.pels - 1))
        : last;
    const long double pelsPerDecade = static_cast<long double>(scale.pels) / std::log10(high / low);
    // 1 to 2 is the narrowest gap of 1-2-5: log10(2) of a decade.
    const bool oneTwoFive = keepsSpacing(std::log10(2.0L) * pelsPerDecade, spacing);
    const long stride = oneTwoFive ? 1 : decadeStride(pelsPerDecade, spacing);
    const long first = std::lround(std::floor(std::log10(low)));
    const long end = std::lround(std::ceil(std::log10(high)));
    std::vector<AxisTick> ticks;
    for (long e = first; e <= end; ++e) {
        if (((e % stride) + stride) % stride != 0)
            continue;
        for (int mantissa : {1, 2, 5}) {
            if (mantissa > 1 && !oneTwoFive)
                break;
            const long double v = static_cast<long double>(mantissa) * std::pow(10.0L, static_cast<long double>(e));
            if (v < low || v > high || (scale.mapping == AxisMapping::Binned && v >= high * (1.0L - 1e-12L)))
                continue;
            const std::int32_t pel = pelOfValue(scale, v);
            if (pel >= 0 && (ticks.empty() || pel - ticks.back().pel >= (spacing + 1) / 2))
                ticks.push_back(AxisTick{pel, v, logTickLabel(mantissa, e)});
        }
    }
    if (ticks.size() < 2)
        return axisTicks(scale, spacing);
    return ticks;
}
