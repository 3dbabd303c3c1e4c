// Number text under arbitrary input: the entry-field rules (validate and
// the integer variant), formatReal and its round trip through the reading,
// the fixed-point conversion, and the plain text tests and conversions of
// the hand-written dialogs. Input: an extended real, a byte each for the
// decimals, the width and the rules, then the text.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "dialogs/NumberText.h"

namespace {

// Turns each fuzz input into an extended real, three control bytes and a text, and checks
// properties that number formatting and reading must keep for any input. The number goes through
// formatReal and fixedPointText, the text through the field validation and the plain text
// functions; a broken property aborts in fuzzCheck. Bounds, saturation and tolerance are worked
// out again here, so a deliberate change to those rules has to be made on both sides. Nothing is
// carried over from one input to the next.
struct Bounds {
    long double lower;
    long double upper;
};

// Bounds as the dialogs use them, unordered ones (no test) included.
constexpr Bounds kBounds[] = {
    {1.0L, 0.0L},       {0.0L, 1.0L},         {0.0L, 4.0L},
    {1.0L, 10000.0L},   {-1.0e6L, 1.0e6L},    {1.0L, 2147483647.0L},
    {-std::numeric_limits<long double>::infinity(), std::numeric_limits<long double>::infinity()},
    {-2147483648.0L, 2147483647.0L},
};

// Only ten bytes of a long double carry the value; the rest is padding with unspecified content.
// Unlike ==, this finds a not-a-number equal to itself and tells 0 from -0.
bool sameBits(long double a, long double b)
{
    return std::memcmp(&a, &b, 10) == 0;
}

// Counts characters after the point, so the text must have no exponent: "3.57" gives 4 - 1 - 1 =
// 2.
std::size_t fractionDigits(const std::string& text)
{
    const std::size_t point = text.find('.');
    return point == std::string::npos ? 0 : text.size() - point - 1;
}

// How far a shown text may lie from the number it shows: its last digit
// (the text is cut, not rounded, at the decimals and the width) plus the
// rounding to 19 significant digits and back.
long double showingTolerance(const std::string& shown, long double x)
{
    // For "3.57" the first term is 0.01, so it may stand for 3.579; a text without a point gets 1,
    // so "3" may stand for 3.9.
    return std::pow(10.0L, -static_cast<long double>(fractionDigits(shown))) + std::fabs(x) * 1.1e-18L;
}

// The bound test as written: made only for ordered bounds, never passed by
// a not-a-number.
bool withinRules(long double x, const RealFieldRules& rules)
{
    // Of the pairs in kBounds only {1, 0} is unordered; it lets everything through, a not-a-number
    // included.
    if (!(rules.lowerBound <= rules.upperBound))
        return true;
    if (std::isnan(x))
        return false;
    const bool belowUpper = rules.upperExclusive ? x < rules.upperBound : x <= rules.upperBound;
    const bool aboveLower = rules.lowerExclusive ? x > rules.lowerBound : x >= rules.lowerBound;
    return belowUpper && aboveLower;
}

void checkFormatReal(long double x, int decimals, int width)
{
    std::string shown = "untouched";
    if (!formatReal(x, decimals, width, shown)) {
        fuzzCheck(shown == "untouched", "a refused formatReal leaves its output");
        return;
    }
    fuzzCheck(width > 1 && shown.size() <= static_cast<std::size_t>(width - 1), "formatReal fits the field");
    long double back = 0.0L;
    fuzzCheck(readRealText(shown, back), "formatReal's text reads back");
    // A not-a-number compares unequal even to itself, so kind and sign are compared instead of a
    // difference.
    if (!std::isfinite(x)) {
        fuzzCheck(std::isnan(back) == std::isnan(x) && std::signbit(back) == std::signbit(x),
                  "a special value reads back as itself");
        return;
    }
    fuzzCheck(isDecimalText(shown.c_str()) == 1, "a finite value shows as a decimal text");
    // Both readers get the same text, so they must agree bit for bit; only the comparison with x
    // allows for digits cut off.
    fuzzCheck(sameBits(textToExtended(shown.c_str()), back), "both readings of a shown text agree");
    fuzzCheck(std::fabs(back - x) <= showingTolerance(shown, x), "a shown text reads back to its number");
}

void checkFixedPoint(long double x, int digits)
{
    const std::string text = fixedPointText(x, digits);
    if (!std::isfinite(x))
        return;
    // The digits arrive as -8 to 55, so both ends of the clamp are reached: -8 must show none, 55
    // must show 40.
    const std::size_t expected = static_cast<std::size_t>(std::clamp(digits, 0, 40));
    fuzzCheck(fractionDigits(text) == expected, "fixed point shows the digits asked for, at most 40");
    fuzzCheck(expected > 0 || text.find('.') == std::string::npos, "no point without digits after it");
}

RealFieldRules rulesFrom(std::uint8_t flags, int decimals, int width)
{
    RealFieldRules rules;
    rules.exponentAllowed = (flags & 1) != 0;
    rules.lowerExclusive = (flags & 2) != 0;
    rules.upperExclusive = (flags & 4) != 0;
    // Bits 4 and up choose the bounds, and bit 3 is left to the caller as the integer switch.
    // Flags 0x2B allow the exponent, make the lower bound exclusive, choose an integer field and
    // take pair 2, {0, 4}.
    const Bounds& bounds = kBounds[(flags >> 4) % std::size(kBounds)];
    rules.lowerBound = bounds.lower;
    rules.upperBound = bounds.upper;
    rules.decimals = decimals;
    rules.textLimit = width;
    return rules;
}

void checkFieldText(const std::string& typed, const RealFieldRules& rules, bool integer)
{
    std::string text = typed;
    const long double untouched = 12345.678L;
    long double value = untouched;
    bool reformatted = false;
    const bool accepted = integer ? validateIntegerText(text, rules, value, reformatted)
                                  : validateRealText(text, rules, value, reformatted);
    if (!accepted) {
        fuzzCheck(text == typed && sameBits(value, untouched) && !reformatted, "a refused text changes nothing");
        return;
    }
    fuzzCheck(reformatted, "an accepted text is reformatted");
    // One character less than checkFormatReal grants for the same width: a limit of 12 leaves 10
    // here and 11 there.
    fuzzCheck(rules.textLimit >= 3 && text.size() <= static_cast<std::size_t>(rules.textLimit - 2),
              "the accepted text fits the field");
    fuzzCheck(withinRules(value, rules), "the accepted number lies within the bounds");
    // Asks the typed text, since validation has rewritten the other one and may have dropped the
    // exponent.
    fuzzCheck(rules.exponentAllowed || typed.find_first_of("eE") == std::string::npos,
              "no exponent where none is allowed");
    if (integer) {
        fuzzCheck(std::isfinite(value) && std::trunc(value) == value, "an integer field takes whole numbers");
        fuzzCheck(text.find('.') == std::string::npos, "an integer shows no point");
    }
    long double shown = 0.0L;
    fuzzCheck(readRealText(text, shown), "the accepted text reads back");
    if (std::isfinite(value))
        fuzzCheck(std::fabs(shown - value) <= showingTolerance(text, value), "the accepted text shows the number");
}

// The limits are tested before the cast, which is undefined for values outside the range:
// 3000000000 gives 2147483647. A not-a-number would pass both tests and reach the cast, so x must
// be a number.
std::int32_t saturated(long double x)
{
    if (x <= -2147483648.0L)
        return std::numeric_limits<std::int32_t>::min();
    if (x >= 2147483647.0L)
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(x);
}

// The text without the blanks around it.
std::string body(const char* s)
{
    std::string text(s);
    const std::size_t first = text.find_first_not_of(' ');
    // For a text of blanks alone, substr would throw on this position.
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void checkPlainText(const char* s)
{
    const int integer = isIntegerText(s);
    const int decimal = isDecimalText(s);
    fuzzCheck((integer == 0 || integer == 1) && (decimal == 0 || decimal == 1), "text tests answer 0 or 1");
    fuzzCheck(integer == 0 || decimal == 1, "an integer text is a decimal text");
    const long double extended = textToExtended(s);
    const std::int32_t whole = textToInteger(s);
    if (integer == 1)
        fuzzCheck(whole == saturated(extended), "an integer text converts to its saturated value");
    if (decimal == 1) {
        fuzzCheck(!std::isnan(extended), "a decimal text is a number");
        const std::string number = body(s);
        long double read = 0.0L;
        // A text can pass the decimal test without holding a digit; readRealText is not asked
        // then, and both conversions must give 0.
        if (number.find_first_of("0123456789") != std::string::npos)
            fuzzCheck(readRealText(number, read) && sameBits(read, extended), "both readers agree");
        else
            fuzzCheck(extended == 0.0L && whole == 0, "a text without digits reads as 0");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    const long double x = input.extended();
    // Gives -8 to 55 decimals and, below, a width of -4 to 123, so negative and too small settings
    // are tried as well. An input that ends early reads as zeros and gets -8 and -4.
    const int decimals = static_cast<int>(input.byte() % 64) - 8;
    const int width = static_cast<int>(input.byte() % 128) - 4;
    const std::uint8_t flags = input.byte();
    const std::string text = input.rest();
    checkFormatReal(x, decimals, width);
    checkFixedPoint(x, decimals);
    const RealFieldRules rules = rulesFrom(flags, decimals, width);
    checkFieldText(text, rules, (flags & 8) != 0);
    // c_str() ends at the first zero byte for these functions, while checkFieldText above gets the
    // whole text, zero bytes included.
    checkPlainText(text.c_str());
    return 0;
}
