#include "calc/common/ReadoutText.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// The decimal exponent of |v| (v nonzero and finite).
int decimalExponent(long double v)
{
    return static_cast<int>(std::floor(std::log10(std::fabs(v))));
}

std::string printed(const char* format, int precision, long double v)
{
    const int length = std::snprintf(nullptr, 0, format, precision, v);
    std::string text(static_cast<std::size_t>(std::max(length, 0)) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, precision, v);
    text.pop_back();
    return text;
}

// Adds one unit in the last place to the digits of a non-negative decimal.
std::string incremented(std::string digits)
{
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] == '.')
            continue;
        if (digits[i] != '9') {
            ++digits[i];
            return digits;
        }
        digits[i] = '0';
    }
    return "1" + digits;
}

// Takes one unit in the last place from the digits of a positive decimal.
std::string decremented(std::string digits)
{
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] == '.')
            continue;
        if (digits[i] != '0') {
            --digits[i];
            return digits;
        }
        digits[i] = '9';
    }
    return digits;
}

// "09.99" reads "9.99": a borrow can empty the leading digit.
std::string withoutLeadingZero(std::string digits)
{
    if (digits.size() > 1 && digits[0] == '0' && digits[1] != '.')
        digits.erase(0, 1);
    return digits;
}

// The decimal one unit in the last place towards +infinity.
std::string stepUp(const std::string& text)
{
    if (text[0] == '-')
        return "-" + withoutLeadingZero(decremented(text.substr(1)));
    return incremented(text);
}

// A zero is written without a sign: "-0.00" reads as "0.00".
std::string unsignedZero(std::string text)
{
    if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    return text;
}

// Fixed decimals cannot show V at this step: too large a magnitude, or a
// step finer than the most decimals.
bool scientific(long double v, long double step)
{
    if (v == 0.0L || !std::isfinite(v))
        return false;
    return decimalExponent(v) >= 15 || (step > 0.0L && step <= 1e-18L);
}

// The significant digits of V that a step resolves, 1 … 19.
int significantDigits(long double v, long double step)
{
    if (!(step > 0.0L) || !std::isfinite(step))
        return 6;
    return std::clamp(decimalExponent(v) - decimalExponent(step) + 1, 1, 19);
}

}  // namespace

int readoutDecimals(long double step)
{
    // The powers as the nearest extended values, so that a step typed as a
    // power of ten compares equal to its own.
    static constexpr long double kUnits[kMaxReadoutDecimals + 1] = {
        1e0L,  1e-1L,  1e-2L,  1e-3L,  1e-4L,  1e-5L,  1e-6L,  1e-7L,  1e-8L, 1e-9L,
        1e-10L, 1e-11L, 1e-12L, 1e-13L, 1e-14L, 1e-15L, 1e-16L, 1e-17L, 1e-18L};
    if (!(step > 0.0L) || !std::isfinite(step))
        return 0;
    int d = 0;
    while (d < kMaxReadoutDecimals && !(kUnits[d] < step))
        ++d;
    return d;
}

std::string formatAtOrAbove(long double v, int decimals)
{
    if (!std::isfinite(v))
        return printed("%.*Lg", 6, v);
    std::string text = printed("%.*Lf", decimals, v);
    if (std::strtold(text.c_str(), nullptr) < v)
        text = stepUp(text);
    return unsignedZero(text);
}

std::string readoutSample(long double v, long double step)
{
    if (scientific(v, step))
        return printed("%.*Le", significantDigits(v, step) - 1, v);
    if (!std::isfinite(v))
        return printed("%.*Lg", 6, v);
    return unsignedZero(printed("%.*Lf", readoutDecimals(step), v));
}

std::string readoutEdge(long double v, long double step)
{
    if (scientific(v, step))
        return printed("%.*Le", significantDigits(v, step) - 1, v);
    return formatAtOrAbove(v, readoutDecimals(step));
}

std::string cutDecimals(const std::string& text, int decimals)
{
    const std::size_t point = text.find('.');
    if (point == std::string::npos)
        return text;
    if (decimals <= 0)
        return text.substr(0, point);
    return text.substr(0, std::min(text.size(), point + 1 + static_cast<std::size_t>(decimals)));
}
