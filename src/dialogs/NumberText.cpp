#include "dialogs/NumberText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

constexpr int kMaxFractionDigits = 40;
constexpr int kSignificantDigits = 19;
// Beyond this decimal exponent 19 digits are infinite or zero in any case.
constexpr long long kExponentClamp = 100000;

bool isDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// "+INF", "-INF", "+NAN" or "-NAN" for a value that is not finite.
std::string specialText(long double x)
{
    std::string text(1, std::signbit(x) ? '-' : '+');
    text += std::isnan(x) ? "NAN" : "INF";
    return text;
}

// A non-negative decimal number as digits before and after the point.
struct FixedDigits {
    std::string integer;
    std::string fraction;
};

// magnitude rounded to 19 significant digits: the digits and the decimal
// exponent of the first one. printf rounds correctly from the exact binary
// value; only the digits of its text are used, so the locale's point does
// not matter.
std::string significantDigits(long double magnitude, int& exponent)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*Le", kSignificantDigits - 1, magnitude);
    std::string digits;
    const char* c = buffer;
    for (; *c != '\0' && *c != 'e'; ++c) {
        if (isDigit(*c)) {
            digits += *c;
        }
    }
    exponent = *c == 'e' ? std::atoi(c + 1) : 0;
    return digits;
}

// Lays the 19 significant digits with the exponent of the first out as
// fixed point with `places` fraction digits; the caller ensures that all
// 19 digits fall within them.
FixedDigits layOutSignificant(const std::string& digits, int exponent, int places)
{
    FixedDigits fixed;
    if (exponent < 0) {
        fixed.integer = "0";
        fixed.fraction = std::string(-exponent - 1, '0') + digits;
    } else if (exponent + 1 >= kSignificantDigits) {
        fixed.integer = digits + std::string(exponent + 1 - kSignificantDigits, '0');
    } else {
        fixed.integer = digits.substr(0, exponent + 1);
        fixed.fraction = digits.substr(exponent + 1);
    }
    fixed.fraction.resize(places, '0');
    return fixed;
}

// magnitude rounded correctly to `places` fraction digits; used only when
// that keeps fewer than 19 significant digits, so the integer part is short.
FixedDigits roundToPlaces(long double magnitude, int places)
{
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%.*Lf", places, magnitude);
    FixedDigits fixed;
    const char* c = buffer;
    for (; isDigit(*c); ++c) {
        fixed.integer += *c;
    }
    for (; *c != '\0'; ++c) {
        if (isDigit(*c)) {
            fixed.fraction += *c;
        }
    }
    return fixed;
}

// The digits of |x| rounded once at the coarser of the `places`-th fraction
// digit and the 19th significant digit. The 19-digit rounding is made first;
// when its last digit lies within `places` it is the answer (a carry such as
// 9.99... -> 10.0 only moves a 1 and zeros, which rounding at `places` would
// give as well). Otherwise the value has fewer than 19 digits up to `places`
// and is rounded there directly from the exact value, never from the 19-digit
// result, which would round twice.
FixedDigits roundedDigits(long double magnitude, int places)
{
    int exponent = 0;
    const std::string digits = significantDigits(magnitude, exponent);
    if (exponent - (kSignificantDigits - 1) >= -places) {
        return layOutSignificant(digits, exponent, places);
    }
    return roundToPlaces(magnitude, places);
}

// Removes the zeros at the end of a text with a point; the point stops it.
void trimTrailingZeros(std::string& text)
{
    const std::size_t point = text.find('.');
    if (point == std::string::npos) {
        return;
    }
    const std::size_t last = text.find_last_not_of('0');
    text.resize(std::max(last, point) + 1);
}

// Cuts the text after `decimals` digits following its point, or at the point
// itself for 0 decimals.
void cutDecimals(std::string& text, int decimals)
{
    const std::size_t point = text.find('.');
    if (point == std::string::npos) {
        return;
    }
    const std::size_t keep = decimals <= 0 ? point : point + 1 + static_cast<std::size_t>(decimals);
    if (text.size() > keep) {
        text.resize(keep);
    }
}

// Cuts a text longer than n characters to n when its point lies within them.
void cutToWidth(std::string& text, std::size_t n)
{
    const std::size_t point = text.find('.');
    if (text.size() > n && point != std::string::npos && point < n) {
        text.resize(n);
    }
}

void removeTrailingPoint(std::string& text)
{
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
}

// A number found at the start of a text: the characters it takes (0 when
// the text does not begin with a number) and its value.
struct NumberScan {
    std::size_t length = 0;
    long double value = 0.0L;
};

// Reads "+INF", "-INF", "+NAN" or "-NAN" at the start of text.
NumberScan scanSpecial(std::string_view text)
{
    NumberScan scan;
    if (text.size() < 4 || (text[0] != '+' && text[0] != '-')) {
        return scan;
    }
    const long double sign = text[0] == '-' ? -1.0L : 1.0L;
    const std::string_view word = text.substr(1, 3);
    if (word == "INF") {
        scan = {4, sign * std::numeric_limits<long double>::infinity()};
    } else if (word == "NAN") {
        scan = {4, std::copysign(std::numeric_limits<long double>::quiet_NaN(), sign)};
    }
    return scan;
}

// The digits of a number as read: its first 19 significant digits and the
// power of ten that scales them to the value.
struct DecimalDigits {
    std::string significant;
    long long scale = 0;
    int digitCount = 0;
};

// Takes the digits and the one point of a mantissa from text[i]; later
// digits beyond the 19th significant one only shift the scale.
DecimalDigits scanMantissa(std::string_view text, std::size_t& i)
{
    DecimalDigits digits;
    bool inFraction = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !inFraction) {
            inFraction = true;
            continue;
        }
        if (!isDigit(c)) {
            break;
        }
        ++digits.digitCount;
        if (digits.significant.empty() && c == '0') {
            digits.scale -= inFraction ? 1 : 0;
        } else if (digits.significant.size() < kSignificantDigits) {
            digits.significant += c;
            digits.scale -= inFraction ? 1 : 0;
        } else {
            digits.scale += inFraction ? 0 : 1;
        }
    }
    return digits;
}

// Takes an exponent part, e|E [+|-] [digits], from text[i]; no digits count
// as exponent 0. Returns the exponent, clamped where it no longer matters.
long long scanExponent(std::string_view text, std::size_t& i)
{
    if (i >= text.size() || (text[i] != 'e' && text[i] != 'E')) {
        return 0;
    }
    ++i;
    long long sign = 1;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        sign = text[i] == '-' ? -1 : 1;
        ++i;
    }
    long long exponent = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        exponent = std::min(exponent * 10 + (text[i] - '0'), kExponentClamp);
    }
    return sign * exponent;
}

// The extended real nearest to the significant digits times ten to the
// power; strtold rounds correctly. The text given to it has no point, so
// the locale does not matter. Overflow gives an infinity, as the runtime's
// scanf does, and underflow gives 0 or a denormal.
long double convertDigits(bool negative, const DecimalDigits& digits, long long exponent)
{
    if (digits.significant.empty()) {
        return negative ? -0.0L : 0.0L;
    }
    const long long power = std::clamp(digits.scale + exponent, -kExponentClamp, kExponentClamp);
    const std::string text =
        (negative ? "-" : "") + digits.significant + "e" + std::to_string(power);
    return std::strtold(text.c_str(), nullptr);
}

// Reads the number at the start of text: [+|-] digits with at most one
// point and at least one digit, then optionally an exponent part; or a sign
// followed by INF or NAN.
NumberScan scanNumber(std::string_view text)
{
    const NumberScan special = scanSpecial(text);
    if (special.length > 0) {
        return special;
    }
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        ++i;
    }
    const DecimalDigits digits = scanMantissa(text, i);
    if (digits.digitCount == 0) {
        return {};
    }
    const long long exponent = scanExponent(text, i);
    return {i, convertDigits(negative, digits, exponent)};
}

// text without its blanks and with every decimal comma turned into a point.
std::string normalisedText(const std::string& text)
{
    std::string result;
    for (const char c : text) {
        if (c != ' ') {
            result += c == ',' ? '.' : c;
        }
    }
    return result;
}

// True when the exponent-free rule refuses the text: every "E" counts as "e".
bool hasForbiddenExponent(const std::string& text, const RealFieldRules& rules)
{
    return !rules.exponentAllowed &&
           text.find_first_of("eE") != std::string::npos;
}

// The bound test, made only when the bounds are in order; a not-a-number
// fails it.
bool withinBounds(long double x, const RealFieldRules& rules)
{
    if (!(rules.lowerBound <= rules.upperBound)) {
        return true;
    }
    if (std::isnan(x)) {
        return false;
    }
    const bool belowUpper = rules.upperExclusive ? x < rules.upperBound : x <= rules.upperBound;
    const bool aboveLower = rules.lowerExclusive ? x > rules.lowerBound : x >= rules.lowerBound;
    return belowUpper && aboveLower;
}

// A finite number without fractional part. Infinities are not whole numbers
// here, so an integer field never takes one.
bool isWholeNumber(long double x)
{
    return std::isfinite(x) && std::trunc(x) == x;
}

// 1 when s is blanks, a body and blanks, the body being an optional sign and
// digits, with one point among them when pointAllowed.
int isPlainNumberText(const char* s, bool pointAllowed)
{
    if (s == nullptr) {
        return 0;
    }
    while (*s == ' ') {
        ++s;
    }
    if (*s == '\0') {
        return 0;
    }
    if (*s == '+' || *s == '-') {
        ++s;
    }
    bool pointSeen = false;
    for (; *s != '\0' && *s != ' '; ++s) {
        if (*s == '.' && pointAllowed && !pointSeen) {
            pointSeen = true;
        } else if (!isDigit(*s)) {
            return 0;
        }
    }
    while (*s == ' ') {
        ++s;
    }
    return *s == '\0' ? 1 : 0;
}

} // namespace

std::string fixedPointText(long double x, int digitsAfterPoint)
{
    if (!std::isfinite(x)) {
        return specialText(x);
    }
    const int places = std::clamp(digitsAfterPoint, 0, kMaxFractionDigits);
    const FixedDigits fixed = roundedDigits(std::fabs(x), places);
    // Only x < 0 is negative: -0.0 prints as 0, like +0.0.
    std::string text = x < 0.0L ? "-" : "";
    text += fixed.integer;
    if (places > 0) {
        text += '.';
        text += fixed.fraction;
    }
    return text;
}

bool formatReal(long double x, int decimals, int width, std::string& out)
{
    if (width <= 1) {
        return false;
    }
    const std::size_t n = static_cast<std::size_t>(width) - 1;
    // The conversion is left-aligned in 200 columns; the blank padding is
    // removed again with the trailing zeros, so it is not made at all.
    std::string text = fixedPointText(x, width - 1);
    trimTrailingZeros(text);
    cutDecimals(text, decimals);
    cutToWidth(text, n);
    removeTrailingPoint(text);
    if (text.size() > n) {
        return false;
    }
    out = text;
    return true;
}

bool readRealText(const std::string& text, long double& value)
{
    const NumberScan scan = scanNumber(text);
    if (scan.length == 0 || scan.length != text.size()) {
        return false;
    }
    value = scan.value;
    return true;
}

bool validateRealText(std::string& text, const RealFieldRules& rules,
                      long double& value, bool& reformatted)
{
    const std::string work = normalisedText(text);
    if (hasForbiddenExponent(work, rules)) {
        return false;
    }
    long double number = 0.0L;
    std::string shown;
    if (!readRealText(work, number) || !withinBounds(number, rules) ||
        !formatReal(number, rules.decimals, rules.textLimit - 1, shown)) {
        return false;
    }
    text = shown;
    reformatted = true;
    value = number;
    return true;
}

bool validateIntegerText(std::string& text, const RealFieldRules& rules,
                         long double& value, bool& reformatted)
{
    const NumberScan scan = scanNumber(normalisedText(text));
    if (scan.length == 0 || !isWholeNumber(scan.value)) {
        return false;
    }
    RealFieldRules integerRules = rules;
    integerRules.decimals = 0;
    return validateRealText(text, integerRules, value, reformatted);
}

long double integerBound(long double x)
{
    return std::trunc(x);
}

int isIntegerText(const char* s)
{
    return isPlainNumberText(s, false);
}

int isDecimalText(const char* s)
{
    return isPlainNumberText(s, true);
}

long double textToExtended(const char* s)
{
    if (s == nullptr) {
        return 0.0L;
    }
    std::string_view text(s);
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    const NumberScan scan = scanNumber(text);
    return scan.length > 0 ? scan.value : 0.0L;
}

// The conversion has no overflow of its own: the magnitude stops growing
// once it passes the 32-bit range and the result saturates at the range's
// ends. Every range of the dialogs lies well inside, so an oversized text is
// refused by the bound test instead of wrapping round to a number that
// might pass it.
std::int32_t textToInteger(const char* s)
{
    constexpr long long kBeyondRange = 1LL << 31;
    if (s == nullptr) {
        return 0;
    }
    while (*s == ' ') {
        ++s;
    }
    const bool negative = *s == '-';
    if (*s == '+' || *s == '-') {
        ++s;
    }
    long long magnitude = 0;
    for (; isDigit(*s); ++s) {
        magnitude = std::min(magnitude * 10 + (*s - '0'), kBeyondRange);
    }
    const long long value = negative ? -magnitude : magnitude;
    return static_cast<std::int32_t>(std::clamp<long long>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::string formatExtended15(long double x)
{
    return fixedPointText(x, 15);
}

std::string formatInteger(long x)
{
    return std::to_string(x);
}
