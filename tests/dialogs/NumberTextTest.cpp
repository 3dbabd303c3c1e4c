// Number text: fixed-point conversion, entry-field reading and checking, and
// the text tests and formats of the hand-written dialogs. Values are compared
// exactly (tolerance 0): each conversion is correctly rounded, so a reference
// read with strtold or printed by printf or by the exact expansion below
// gives the same extended real or text.
#include "dialogs/NumberText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr long double kInf = std::numeric_limits<long double>::infinity();
constexpr long double kNan = std::numeric_limits<long double>::quiet_NaN();

std::string zeros(std::size_t n)
{
    return std::string(n, '0');
}

// Equal as extended reals, telling -0 from +0 and matching NaNs by sign.
bool sameValue(long double a, long double b)
{
    // A NaN is unequal even to itself, so == cannot be used for it, and == also takes -0 and +0
    // for equal. The sign bit settles both cases.
    if (std::isnan(a) || std::isnan(b)) {
        return std::isnan(a) && std::isnan(b) && std::signbit(a) == std::signbit(b);
    }
    return a == b && std::signbit(a) == std::signbit(b);
}

long double fromText(const char* text)
{
    return std::strtold(text, nullptr);
}

std::string printed(const char* format, long double x)
{
    // Output beyond 511 characters is cut by snprintf without an error. That is ample for the
    // formats used here, but not for a very large number printed with %Lf.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, x);
    return buffer;
}

// ---------------------------------------------------------------------------
// Reference conversion, independent of printf: the exact decimal expansion of
// a long double (a 64-bit integer times a power of two), rounded half to even
// at the coarser of the 19th significant digit and the last requested place.

// Multiplies a decimal digit string by a small factor.
void multiplyDecimal(std::string& digits, int factor)
{
    // Works from the last digit to the first, as on paper. "75" times 2: 5 gives 0 and carry 1, 7
    // gives 5 and carry 1, and the loop below puts the last carry in front: "150".
    int carry = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        const int product = (*it - '0') * factor + carry;
        *it = static_cast<char>('0' + product % 10);
        carry = product / 10;
    }
    while (carry > 0) {
        digits.insert(digits.begin(), static_cast<char>('0' + carry % 10));
        carry /= 10;
    }
}

// The point stands after the first pointPos digits: "25" with pointPos 1 is 2.5, "005" with
// pointPos 1 is 0.05.
struct ExactDecimal {
    std::string digits;   // all digits, no leading zeros beyond the units digit
    std::size_t pointPos; // number of digits before the point
};

// The exact decimal digits of a finite non-negative x.
ExactDecimal exactDecimal(long double x)
{
    int exponent = 0;
    // The fraction lies in [0.5, 1), or is 0 for x = 0. Scaled by 2^64 it is a whole number that
    // fits 64 bits, with nothing lost for a 64-bit mantissa. 2.5 is 0.625 * 2^2, so the exponent
    // left over is 2 - 64 = -62.
    const long double fraction = std::frexp(x, &exponent);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    exponent -= 64;
    std::string digits = std::to_string(mantissa);
    // A positive exponent doubles the integer that many times. A negative one uses 1/2 = 5/10:
    // multiplying by 5 and moving the point one place left halves the value without ever dividing,
    // so no digit is lost.
    for (int i = 0; i < std::abs(exponent); ++i) {
        multiplyDecimal(digits, exponent > 0 ? 2 : 5);
    }
    const std::size_t fractionDigits = exponent < 0 ? static_cast<std::size_t>(-exponent) : 0;
    // Puts at least one digit before the point. Three digits with five fraction digits get 5 + 1 -
    // 3 = 3 zeros in front, so "125" becomes "000125" and is read as 0.00125.
    if (digits.size() <= fractionDigits) {
        digits.insert(0, fractionDigits + 1 - digits.size(), '0');
    }
    return {digits, digits.size() - fractionDigits};
}

// fixedPointText's expected result for a finite x, computed from the exact
// expansion of |x|; at most 40 places are produced.
std::string referenceFixed(long double x, ExactDecimal exact, int requestedPlaces)
{
    // The same limits fixedPointText keeps: 98 places count as 40 and -2 as 0.
    const int places = std::clamp(requestedPlaces, 0, 40);
    std::string& d = exact.digits;
    const auto point = static_cast<long>(exact.pointPos);
    const std::size_t firstNonZero = d.find_first_not_of('0');
    // The power of ten of the first nonzero digit: 0 for 2.5, -2 for 0.05, 18 for 1e18. Zero has
    // no such digit and counts as 0.
    const long leading = firstNonZero == std::string::npos ? 0 : point - 1 - static_cast<long>(firstNonZero);
    // The power of ten of the last digit kept. The 19th significant digit stands at leading - 18,
    // the last place at -places, and the larger one is the coarser cut. 1e18 + 0.5 with one place
    // gives max(0, -1) = 0, so it is rounded to a whole number.
    const long roundAt = std::max(leading - 18, -static_cast<long>(places));
    const long keep = point - roundAt; // digits kept, from the first one
    // Pads with zeros so that the digit after the cut can be read even when the expansion ends
    // before it.
    d.resize(static_cast<std::size_t>(std::max<long>(keep + 1, static_cast<long>(d.size()))), '0');
    const char next = d[keep];
    // Tells an exact half from anything above it. 0.125 at two places has 5 after the cut and only
    // zeros behind; the digit kept is an even 2, so it stays 0.12. 0.375 keeps an odd 7 and
    // becomes 0.38.
    const bool restNonZero = d.find_first_not_of('0', keep + 1) != std::string::npos;
    const bool odd = keep > 0 && (d[keep - 1] - '0') % 2 == 1;
    d.resize(keep);
    if (next > '5' || (next == '5' && (restNonZero || odd))) {
        // Carries through the nines. 9.9996 at three places keeps "9999", which turns to "0000";
        // with nothing left to raise, a 1 goes in front and the point moves on, giving 10.000.
        long i = keep - 1;
        for (; i >= 0 && d[i] == '9'; --i) {
            d[i] = '0';
        }
        if (i < 0) {
            d.insert(d.begin(), '1');
            ++exact.pointPos;
        } else {
            ++d[i];
        }
    }
    // Refills the places dropped by the 19-digit cut with zeros, both after the point and, for
    // large numbers, before it.
    d.resize(exact.pointPos + places, '0');
    // The sign follows x and not the rounded digits: -1e-45 at three places is "-0.000", while
    // -0.0 is not below zero and gets no sign.
    std::string text = x < 0 ? "-" : "";
    text += d.substr(0, exact.pointPos);
    if (places > 0) {
        text += "." + d.substr(exact.pointPos);
    }
    return text;
}

// ---------------------------------------------------------------------------
// fixedPointText

struct FixedCase {
    long double x;
    int places;
    std::string expected;
};

TEST(FixedPointText, RoundsToNineteenSignificantDigitsAndShowsZerosAfter)
{
    // The rows with 98 places show the limit of 40. 1e18 + 0.5 and 1e18 + 1.5 lie exactly halfway
    // at the 19th digit and go to the even neighbours, ending in 0 and 2.
    const std::vector<FixedCase> cases = {
        // 3.57L is 3.56999999999999999997...; printf would show those digits.
        {3.57L, 40, "3.57" + zeros(38)},
        {1.0L - 0x1p-64L, 40, "0.9999999999999999999" + zeros(21)},
        {1.0L / 3.0L, 25, "0.3333333333333333333" + zeros(6)},
        {2.0L / 3.0L, 25, "0.6666666666666666667" + zeros(6)},
        {-2.5L, 1, "-2.5"},
        {1e60L, 2, "1" + zeros(60) + ".00"},
        {123456789012345678901234567890.0L, 1, "1234567890123456789" + zeros(11) + ".0"},
        {0.0L, 3, "0.000"},
        // -0.0 is not negative: it shows as 0.
        {-0.0L, 3, "0.000"},
        // A negative number keeps its sign even when it rounds to zero.
        {-1e-45L, 3, "-0.000"},
        {1e-45L, 98, "0." + zeros(40)},
        {0.5L, 98, "0.5" + zeros(39)},
        {1e18L + 0.5L, 1, "1000000000000000000.0"},
        {1e18L + 1.5L, 1, "1000000000000000002.0"},
        {3.25L, 0, "3"},
        {3.25L, -2, "3"},
    };
    for (const FixedCase& c : cases) {
        EXPECT_EQ(fixedPointText(c.x, c.places), c.expected) << printed("%.25Le", c.x) << " places " << c.places;
    }
}

TEST(FixedPointText, CarriesIntoANewLeadingDigit)
{
    const std::vector<FixedCase> cases = {
        {9.9996L, 3, "10.000"},
        {0.9996L, 3, "1.000"},
        {-99.99996L, 4, "-100.0000"},
        // 0.01L and 0.001L lie just below their powers of ten.
        {0.01L, 40, "0.01" + zeros(38)},
        {0.001L, 21, "0.001" + zeros(18)},
    };
    // These two checks confirm the premise: the constants really start with nines here. Rounded to
    // 19 digits the nines carry, so the first digit moves up one place.
    ASSERT_EQ(printed("%.25Le", 0.01L).substr(0, 22), "9.99999999999999999979");
    ASSERT_EQ(printed("%.25Le", 0.001L).substr(0, 22), "9.99999999999999999958");
    for (const FixedCase& c : cases) {
        EXPECT_EQ(fixedPointText(c.x, c.places), c.expected) << printed("%.25Le", c.x);
    }
}

// Values whose 19-digit rounding ends in a 5 just at the cut: rounding them
// first to 19 digits and then to the cut would round up a second time.
TEST(FixedPointText, RoundsOnceWhereTheCutComesBeforeTheNineteenthDigit)
{
    // At 19 digits the first value reads 1.0015, and a second rounding to three places would give
    // 1.002, though the value lies below the half. For the second one the limit of 40 places falls
    // one digit before the 19th, and rounding twice would end in 2 instead of 1.
    const long double cutByPlaces = 1.0014999999999999999L;
    const long double cutByFortyDigits = 1.0000000000000000149e-23L;
    // Proves that the 19-digit forms end in a 5 at the cut; without that the two expectations
    // below would test nothing special.
    ASSERT_EQ(printed("%.18Le", cutByPlaces), "1.001500000000000000e+00");
    ASSERT_EQ(printed("%.18Le", cutByFortyDigits), "1.000000000000000015e-23");

    EXPECT_EQ(fixedPointText(cutByPlaces, 3), "1.001");
    EXPECT_EQ(fixedPointText(cutByFortyDigits, 98), "0." + zeros(22) + "1" + zeros(16) + "1");
}

TEST(FixedPointText, ShowsInfinitiesAndNotANumbersWithTheirSign)
{
    // The places asked for play no part in these texts. A NaN shows the sign of its sign bit,
    // which unary minus flips.
    EXPECT_EQ(fixedPointText(kInf, 98), "+INF");
    EXPECT_EQ(fixedPointText(-kInf, 98), "-INF");
    EXPECT_EQ(fixedPointText(kNan, 15), "+NAN");
    EXPECT_EQ(fixedPointText(-kNan, 15), "-NAN");
}

// A deterministic sweep of mantissas and exponents, and of values read from
// long decimal texts, against the exact reference conversion.
TEST(FixedPointText, AgreesWithTheExactReferenceConversion)
{
    // The fixed seed gives the same values on every run, so a failure can be repeated.
    std::mt19937_64 random(20240611);
    std::vector<long double> values;
    for (int exponent = -200; exponent <= 200; exponent += 3) {
        for (int k = 0; k < 6; ++k) {
            // Setting the top bit makes the integer lie in [2^63, 2^64), so the scaled mantissa is
            // in [0.5, 1) and uses all 64 bits. 134 exponents with six values each, of alternating
            // sign, give 804 numbers.
            const long double mantissa = static_cast<long double>(random() | (1ULL << 63)) * 0x1p-64L;
            values.push_back((k % 2 == 0 ? 1 : -1) * std::ldexp(mantissa, exponent));
        }
    }
    for (int k = 0; k < 300; ++k) {
        // The decimal exponent runs from -30 to 19, which puts the cut sometimes at the places
        // asked for and sometimes at the 19th digit.
        const std::string text = std::to_string(random() % 100000) + "." + std::to_string(random()) + "e" +
                                 std::to_string(static_cast<int>(random() % 50) - 30);
        values.push_back(fromText(text.c_str()));
    }
    // Exact halves at a cut (places 2 or 0, or the 19th significant digit)
    // round to the even neighbour.
    const std::vector<long double> halves = {0.125L, 0.375L, 2.5L, 3.5L, 1e18L + 0.5L, 1e18L + 1.5L};
    values.insert(values.end(), halves.begin(), halves.end());
    for (const long double x : values) {
        // Expanded once per value, as this is the slow part. referenceFixed takes it by value
        // because it rounds the digits in place.
        const ExactDecimal exact = exactDecimal(std::fabs(x));
        // The counts lie on both sides of the two limits, 19 significant digits and 40 places.
        for (const int places : {0, 1, 2, 3, 15, 19, 25, 40, 98}) {
            ASSERT_EQ(fixedPointText(x, places), referenceFixed(x, exact, places))
                << printed("%.30Le", x) << " places " << places;
        }
    }
}

// ---------------------------------------------------------------------------
// formatReal

struct FormatCase {
    long double x;
    int decimals;
    int width;
    bool ok;
    std::string expected;
};

TEST(FormatReal, ShowsEntryFieldTexts)
{
    // A text has to be shorter than the width: 1e97 has 98 characters and fits 99, 1e98 has 99 and
    // is refused, and a minus sign costs one power of ten. Unlike fixedPointText, trailing zeros
    // are not shown.
    const std::vector<FormatCase> cases = {
        {3.57L, 50, 99, true, "3.57"},
        {4.0L, 50, 99, true, "4"},
        {0.1L, 50, 99, true, "0.1"},
        {1.0L / 3.0L, 50, 99, true, "0.3333333333333333333"},
        {2.0L / 3.0L, 50, 99, true, "0.6666666666666666667"},
        {-2.5L, 50, 99, true, "-2.5"},
        {1e-45L, 50, 99, true, "0"},
        {-1e-45L, 50, 99, true, "-0"},
        {-0.0L, 50, 99, true, "0"},
        {1e60L, 50, 99, true, "1" + zeros(60)},
        {-1e50L, 50, 99, true, "-1" + zeros(50)},
        {1e97L, 50, 99, true, "1" + zeros(97)},
        {-1e96L, 50, 99, true, "-1" + zeros(96)},
        {1e98L, 50, 99, false, ""},
        {-1e97L, 50, 99, false, ""},
        {1e100L, 50, 99, false, ""},
        {1e-40L, 50, 99, true, "0." + zeros(39) + "1"},
        {kInf, 50, 99, true, "+INF"},
        {-kInf, 50, 99, true, "-INF"},
        {kNan, 50, 99, true, "+NAN"},
        {-kNan, 50, 99, true, "-NAN"},
    };
    for (const FormatCase& c : cases) {
        // The marker shows that a refused number leaves the output string alone.
        std::string out = "untouched";
        EXPECT_EQ(formatReal(c.x, c.decimals, c.width, out), c.ok) << printed("%.20Le", c.x);
        EXPECT_EQ(out, c.ok ? c.expected : "untouched") << printed("%.20Le", c.x);
    }
}

// Digits beyond `decimals` and beyond the width are cut, not rounded.
TEST(FormatReal, CutsDecimalsAndWidth)
{
    // 1.0006 cut to three decimals is 1.000 and not 1.001, and the zeros left by a cut stay. A
    // width of 6 leaves five characters, "0.333". With width 7, 12345.6 would end in a bare point
    // after six characters, so the point goes too.
    const std::vector<FormatCase> cases = {
        {200.0L, 0, 99, true, "200"},
        {2.7L, 0, 99, true, "2"},
        {-2.7L, 0, 99, true, "-2"},
        {1.0004L, 3, 99, true, "1.000"},
        {1.0006L, 3, 99, true, "1.000"},
        {1.25L, 3, 99, true, "1.25"},
        {1.0L / 3.0L, 50, 6, true, "0.333"},
        {2.0L / 3.0L, 50, 6, true, "0.666"},
        {12345.6L, 50, 7, true, "12345"},
        {123456.0L, 50, 7, true, "123456"},
        {1234567.5L, 50, 7, false, ""},
        {7.0L, 50, 2, true, "7"},
        {0.5L, 50, 2, false, ""},
        {kInf, 50, 5, true, "+INF"},
        {kInf, 50, 4, false, ""},
        {7.0L, 50, 1, false, ""},
        {7.0L, 50, 0, false, ""},
    };
    for (const FormatCase& c : cases) {
        std::string out = "untouched";
        EXPECT_EQ(formatReal(c.x, c.decimals, c.width, out), c.ok) << printed("%.20Le", c.x) << " width " << c.width;
        EXPECT_EQ(out, c.ok ? c.expected : "untouched") << printed("%.20Le", c.x) << " width " << c.width;
    }
}

// ---------------------------------------------------------------------------
// readRealText

struct ReadCase {
    std::string text;
    long double expected;
};

TEST(ReadRealText, ReadsOneNumber)
{
    // An exponent mark without digits is ignored, so "1e", "1E+" and "1e-" are all 1. A zero stays
    // zero whatever its exponent, instead of overflowing.
    const std::vector<ReadCase> cases = {
        {"3.57", fromText("3.57")},
        {"+.5", 0.5L},
        {"5.", 5.0L},
        {"-12", -12.0L},
        {"-0", -0.0L},
        {"007.250", 7.25L},
        {"1e-3", fromText("1e-3")},
        {"1E2", 100.0L},
        {"2.5e+1", 25.0L},
        {"1e", 1.0L},
        {"1E+", 1.0L},
        {"1e-", 1.0L},
        {"0.00000000000000000000000123", fromText("1.23e-24")},
        {"0e999999999999999999999", 0.0L},
        {"+INF", kInf},
        {"-INF", -kInf},
        {"+NAN", kNan},
        {"-NAN", -kNan},
    };
    for (const ReadCase& c : cases) {
        long double value = 42.0L;
        EXPECT_TRUE(readRealText(c.text, value)) << c.text;
        // Needs sameValue and not ==, or "-0" would pass as +0 and the two NaN rows could never
        // match.
        EXPECT_TRUE(sameValue(value, c.expected)) << c.text << " read as " << printed("%.25Le", value);
    }
}

// The value is the extended real of the text, not the double of it.
TEST(ReadRealText, KeepsExtendedPrecision)
{
    long double value = 0.0L;
    ASSERT_TRUE(readRealText("3.57", value));
    EXPECT_EQ(value, 3.57L);
    // 3.57 has no exact binary form, so the double differs from the extended real. This proves
    // that the check above would notice a reading through double.
    EXPECT_NE(value, static_cast<long double>(3.57));
}

// Digits after the 19th significant one are dropped, not rounded in.
TEST(ReadRealText, IgnoresDigitsAfterTheNineteenthSignificantOne)
{
    // Zeros in front do not count as significant, so the fifth row still keeps 19 digits. The last
    // row keeps 19 of its 22 nines, and its power of ten makes up for the three dropped ones.
    const std::vector<ReadCase> cases = {
        {"0.12345678901234567891234", fromText("0.1234567890123456789")},
        {"0.12345678901234567899", fromText("0.1234567890123456789")},
        {"12345678901234567890123", fromText("1.234567890123456789e22")},
        {"1234567890123456789.9", fromText("1234567890123456789")},
        {"0.000123456789012345678999e5", fromText("12.34567890123456789")},
        {"9999999999999999999999e-3", fromText("9999999999999999999e0")},
    };
    // Confirms that dropping and keeping the extra digits give different extended reals here;
    // otherwise the second row could not tell them apart.
    ASSERT_NE(fromText("0.12345678901234567899"), fromText("0.1234567890123456789"));
    for (const ReadCase& c : cases) {
        long double value = 0.0L;
        EXPECT_TRUE(readRealText(c.text, value)) << c.text;
        EXPECT_EQ(value, c.expected) << c.text;
    }
}

// Exponents beyond the range overflow to an infinity and underflow to zero.
TEST(ReadRealText, SaturatesHugeExponents)
{
    // The last row has an exponent beyond the range but a value of 1e-7 * 1e4939 = 1e4932, which
    // is finite. Overflow therefore has to be judged on the whole number and not on the exponent
    // alone. A negative underflow keeps its sign as -0.
    const std::vector<ReadCase> cases = {
        {"1e5000", kInf},
        {"-1e5000", -kInf},
        {"1e99999999999999999999999999", kInf},
        {"1e-5000", 0.0L},
        {"-1e-99999999999999999999999999", -0.0L},
        {"0.0000001e4939", fromText("1e4932")},
    };
    for (const ReadCase& c : cases) {
        long double value = 42.0L;
        EXPECT_TRUE(readRealText(c.text, value)) << c.text;
        EXPECT_TRUE(sameValue(value, c.expected)) << c.text << " read as " << printed("%.25Le", value);
    }
}

TEST(ReadRealText, RefusesAnythingButOneNumber)
{
    // Blanks and commas are refused at this level; only the validate functions below accept them.
    // INF and NAN need a sign and capital letters, and nothing may follow them.
    for (const char* text : {"", "+", "-", ".", "+.", "e5", ".e1", "1.5x", "abc", "--1", "+-1", "1..2", "1.2.3",
                             "1e5.5", "1e+-5", "1 2", " 1", "1 ", "1,5", "0x10", "INF", "NAN", "+inf", "-nan",
                             "inf", "+INFX", "+IN", "1e5e5"}) {
        long double value = 42.0L;
        EXPECT_FALSE(readRealText(text, value)) << '"' << text << '"';
        EXPECT_EQ(value, 42.0L) << '"' << text << '"';
    }
}

// ---------------------------------------------------------------------------
// validateRealText and validateIntegerText

RealFieldRules bounded(long double lower, bool lowerExclusive, long double upper, bool upperExclusive)
{
    // Sets the bounds only, the other rules keep their defaults. A lower bound above the upper one
    // is allowed and switches the test off, as the row with 3 and 2 below shows.
    RealFieldRules rules;
    rules.lowerBound = lower;
    rules.lowerExclusive = lowerExclusive;
    rules.upperBound = upper;
    rules.upperExclusive = upperExclusive;
    return rules;
}

// The default rules test no bounds: the tables accept infinities and NaNs with them.
const RealFieldRules kUnbounded;
const RealFieldRules kLambdaMin = bounded(0.0L, false, 4.0L, true);     // [0, 4)
const RealFieldRules kLambdaMax = bounded(0.0L, true, 4.0L, false);     // (0, 4]
const RealFieldRules kResolution = bounded(50.0L, true, 10000.0L, true); // 51 to 9999

RealFieldRules withDecimals(int decimals)
{
    RealFieldRules rules;
    rules.decimals = decimals;
    return rules;
}

RealFieldRules withoutExponent()
{
    RealFieldRules rules;
    rules.exponentAllowed = false;
    return rules;
}

RealFieldRules withTextLimit(int limit)
{
    RealFieldRules rules;
    rules.textLimit = limit;
    return rules;
}

// In rows with accepted false, the columns shown and value are fillers that checkField does not
// read.
struct FieldCase {
    std::string text;
    RealFieldRules rules;
    bool accepted;
    std::string shown;
    long double value;
};

// Runs validate over a table: accepted texts are rewritten and give their
// value; refused ones leave text, value and reformatted as they were.
template <typename Validate>
void checkField(const std::vector<FieldCase>& cases, Validate validate)
{
    for (const FieldCase& c : cases) {
        std::string text = c.text;
        // No row expects -7 from a refused text, so a value still at -7 shows that a refusal wrote
        // nothing.
        long double value = -7.0L;
        bool reformatted = false;
        const bool accepted = validate(text, c.rules, value, reformatted);
        EXPECT_EQ(accepted, c.accepted) << '"' << c.text << '"';
        if (c.accepted) {
            EXPECT_EQ(text, c.shown) << '"' << c.text << '"';
            // Expected for every accepted text, even one that already has its final form, such as
            // "+INF". The flag thus means that the text was written back, not that it changed.
            EXPECT_TRUE(reformatted) << '"' << c.text << '"';
            EXPECT_TRUE(sameValue(value, c.value)) << '"' << c.text << "\" read as " << printed("%.25Le", value);
        } else {
            EXPECT_EQ(text, c.text);
            EXPECT_FALSE(reformatted) << '"' << c.text << '"';
            EXPECT_EQ(value, -7.0L) << '"' << c.text << '"';
        }
    }
}

TEST(ValidateRealText, NormalisesAcceptedText)
{
    // Blanks go wherever they stand, even inside "+ I N F", and a comma counts as a point. 1e-45
    // shows as 0 because it lies beyond the decimals shown, while the value handed back is still
    // 1e-45.
    checkField(
        {
            {"3,57", kUnbounded, true, "3.57", fromText("3.57")},
            {" 1 000 ", kUnbounded, true, "1000", 1000.0L},
            {"1e-3", kUnbounded, true, "0.001", fromText("0.001")},
            {"1E2", kUnbounded, true, "100", 100.0L},
            {"1e", kUnbounded, true, "1", 1.0L},
            {"+.5", kUnbounded, true, "0.5", 0.5L},
            {"5.", kUnbounded, true, "5", 5.0L},
            {"0.33333333333333333333333", kUnbounded, true, "0.3333333333333333333", fromText("0.3333333333333333333")},
            {"0.12345678901234567891234", kUnbounded, true, "0.1234567890123456789", fromText("0.1234567890123456789")},
            {"-1e50", kUnbounded, true, "-1" + zeros(50), fromText("-1e50")},
            {"1e-45", kUnbounded, true, "0", fromText("1e-45")},
            {"+INF", kUnbounded, true, "+INF", kInf},
            {"-INF", kUnbounded, true, "-INF", -kInf},
            {"+NAN", kUnbounded, true, "+NAN", kNan},
            {"+ I N F", kUnbounded, true, "+INF", kInf},
        },
        validateRealText);
}

TEST(ValidateRealText, RefusesTextThatIsNotOneNumber)
{
    // Turning commas into points leaves "1,5,0" with two points, so it is refused like "1..2".
    checkField(
        {
            {"1.5x", kUnbounded, false, "", 0},
            {"abc", kUnbounded, false, "", 0},
            {"--1", kUnbounded, false, "", 0},
            {"1..2", kUnbounded, false, "", 0},
            {"", kUnbounded, false, "", 0},
            {"   ", kUnbounded, false, "", 0},
            {"1,5,0", kUnbounded, false, "", 0},
            {"INF", kUnbounded, false, "", 0},
        },
        validateRealText);
}

TEST(ValidateRealText, TestsBoundsOnlyWhenTheyAreInOrder)
{
    // The bound is tested on the number read, not on the text shown: 1e-4000 shows as 0 and still
    // passes the exclusive bound 0. 3.9999999999999999999 has 20 digits; dropping the last keeps
    // it below 4, where rounding would have reached 4. A NaN is refused by any bounds in order,
    // even by infinite ones, and equal bounds are in order.
    checkField(
        {
            {"4", kLambdaMin, false, "", 0},
            {"-0.1", kLambdaMin, false, "", 0},
            {"0", kLambdaMin, true, "0", 0.0L},
            {"3.9999", kLambdaMin, true, "3.9999", fromText("3.9999")},
            {"3.9999999999999999999", kLambdaMin, true, "3.999999999999999999", fromText("3.999999999999999999")},
            {"0", kLambdaMax, false, "", 0},
            {"1e-4000", kLambdaMax, true, "0", fromText("1e-4000")},
            {"4", kLambdaMax, true, "4", 4.0L},
            {"4.000000000000000001", kLambdaMax, false, "", 0},
            // The 20th significant digit is not read: this is 4.
            {"4.0000000000000000001", kLambdaMax, true, "4", 4.0L},
            {"+INF", kLambdaMin, false, "", 0},
            {"-INF", kLambdaMax, false, "", 0},
            {"+NAN", kLambdaMin, false, "", 0},
            {"-NAN", kLambdaMax, false, "", 0},
            {"+NAN", bounded(-kInf, false, kInf, false), false, "", 0},
            {"+NAN", bounded(2.0L, false, 2.0L, false), false, "", 0},
            {"2", bounded(2.0L, false, 2.0L, false), true, "2", 2.0L},
            {"2", bounded(2.0L, true, 2.0L, false), false, "", 0},
            {"5", bounded(3.0L, false, 2.0L, false), true, "5", 5.0L},
        },
        validateRealText);
}

// The field shows the cut text but holds the number read.
TEST(ValidateRealText, KeepsTheNumberReadRatherThanTheShownText)
{
    checkField(
        {
            {"1.0004", withDecimals(3), true, "1.000", fromText("1.0004")},
            {"2.7", withDecimals(0), true, "2", fromText("2.7")},
        },
        validateRealText);
}

TEST(ValidateRealText, RefusesTextTooLongToShow)
{
    // With a limit of 6 four characters still fit: "1234" passes and "12345" does not. Decimals
    // may be cut to make room, as in "0.33", but digits before the point may not, so such a number
    // is refused.
    checkField(
        {
            {"1e97", kUnbounded, true, "1" + zeros(97), fromText("1e97")},
            {"1e98", kUnbounded, false, "", 0},
            {"1e100", kUnbounded, false, "", 0},
            {"-1e97", kUnbounded, false, "", 0},
            {"1234", withTextLimit(6), true, "1234", 1234.0L},
            {"12345", withTextLimit(6), false, "", 0},
            {"0.33333", withTextLimit(6), true, "0.33", fromText("0.33333")},
        },
        validateRealText);
}

TEST(ValidateRealText, RefusesExponentsWhereTheyAreNotAllowed)
{
    // "1e" is refused although it would be read as 1: the letter alone decides, not whether an
    // exponent follows. +INF has no such letter and passes.
    checkField(
        {
            {"1e3", withoutExponent(), false, "", 0},
            {"1E3", withoutExponent(), false, "", 0},
            {"1e", withoutExponent(), false, "", 0},
            {"1000", withoutExponent(), true, "1000", 1000.0L},
            {"+INF", withoutExponent(), true, "+INF", kInf},
        },
        validateRealText);
}

TEST(ValidateIntegerText, AcceptsWholeNumbersOnly)
{
    // The value has to be whole, not the text: 1.5e1 is 15 and passes, 1e-1 does not. Infinities
    // and NaNs are refused here even without bounds, unlike in validateRealText.
    checkField(
        {
            {"2.5", kUnbounded, false, "", 0},
            {"2,5", kUnbounded, false, "", 0},
            {"2.0", kUnbounded, true, "2", 2.0L},
            {"2,0", kUnbounded, true, "2", 2.0L},
            {"1e3", kUnbounded, true, "1000", 1000.0L},
            {"1.5e1", kUnbounded, true, "15", 15.0L},
            {"1e-1", kUnbounded, false, "", 0},
            {" 4 2 ", kUnbounded, true, "42", 42.0L},
            {"-7", kUnbounded, true, "-7", -7.0L},
            {"abc", kUnbounded, false, "", 0},
            {"", kUnbounded, false, "", 0},
            {"x2", kUnbounded, false, "", 0},
            {"2x", kUnbounded, false, "", 0},
            {"2.5x", kUnbounded, false, "", 0},
            {"+INF", kUnbounded, false, "", 0},
            {"+NAN", kUnbounded, false, "", 0},
        },
        validateIntegerText);
}

TEST(ValidateIntegerText, ShowsNoDecimalsWhateverTheRulesSay)
{
    // 1e30 also lies far beyond any 64-bit integer, so the number has to be shown and handed back
    // as an extended real.
    checkField({{"1e30", withDecimals(50), true, "1" + zeros(30), fromText("1e30")}}, validateIntegerText);
}

TEST(ValidateIntegerText, KeepsWithinExclusiveIntegerBounds)
{
    // integerBound(1.9) is 1, and with an exclusive bound 2 is the smallest number accepted. In
    // the same way 50 and 10000 are out while 51 and 9999 are in.
    checkField(
        {
            {"50", kResolution, false, "", 0},
            {"51", kResolution, true, "51", 51.0L},
            {"9999", kResolution, true, "9999", 9999.0L},
            {"9999.0", kResolution, true, "9999", 9999.0L},
            {"10000", kResolution, false, "", 0},
            {"-60", kResolution, false, "", 0},
            {"2", bounded(integerBound(1.9L), true, integerBound(1000000.0L), true), true, "2", 2.0L},
            {"1", bounded(integerBound(1.9L), true, integerBound(1000000.0L), true), false, "", 0},
        },
        validateIntegerText);
}

TEST(IntegerBound, TruncatesTowardZero)
{
    // Cuts toward zero, so -3.9 becomes -3 and not -4, and -0.5 keeps its sign as -0. The row with
    // 1e30 rules out going through an integer type.
    const std::vector<std::pair<long double, long double>> cases = {
        {50.7L, 50.0L}, {-3.9L, -3.0L}, {10000.0L, 10000.0L}, {0.999L, 0.0L}, {-0.5L, -0.0L}, {1e30L, 1e30L},
    };
    for (const auto& [bound, expected] : cases) {
        EXPECT_TRUE(sameValue(integerBound(bound), expected)) << printed("%.20Le", bound);
    }
}

// ---------------------------------------------------------------------------
// Hand-written dialogs

struct TextFormCase {
    // The expected results are int because both functions answer 1 or 0.
    const char* text;
    int integer;
    int decimal;
};

TEST(NumberTextForms, RecognisesIntegerAndDecimalTexts)
{
    // A lone sign counts as a number, and so does a lone point for decimals. Blanks may stand
    // around the text but not between sign and digits or inside the number, and a tab is not a
    // blank. Every text accepted as an integer is also accepted as a decimal.
    const std::vector<TextFormCase> cases = {
        {"12", 1, 1},     {"  12  ", 1, 1},  {"12 ", 1, 1},     {" -12", 1, 1},   {"+7", 1, 1},
        {"-", 1, 1},      {"+", 1, 1},       {" - ", 1, 1},     {"1 2", 0, 0},    {"- 12", 0, 0},
        {"", 0, 0},       {"   ", 0, 0},     {"+-1", 0, 0},     {"++1", 0, 0},    {"1-", 0, 0},
        {"12a", 0, 0},    {"1.5", 0, 1},     {"1.5.2", 0, 0},   {"1,5", 0, 0},    {"1e5", 0, 0},
        {".", 0, 1},      {"-.", 0, 1},      {" .5 ", 0, 1},    {"5.", 0, 1},     {"-1.25", 0, 1},
        {"+-1.5", 0, 0},  {"1. 5", 0, 0},    {"1 .5", 0, 0},    {"..", 0, 0},     {"1\t", 0, 0},
    };
    for (const TextFormCase& c : cases) {
        EXPECT_EQ(isIntegerText(c.text), c.integer) << '"' << c.text << '"';
        EXPECT_EQ(isDecimalText(c.text), c.decimal) << '"' << c.text << '"';
    }
    // A null pointer is answered with 0 and not followed.
    EXPECT_EQ(isIntegerText(nullptr), 0);
    EXPECT_EQ(isDecimalText(nullptr), 0);
}

TEST(NumberTextForms, ReadsDecimalTextsAsExtendedReals)
{
    // Texts without a digit read as zero, and as +0 even after a minus sign, which sameValue would
    // tell apart. Digits after the 19th are dropped here too.
    const std::vector<std::pair<const char*, long double>> cases = {
        {"3.57", fromText("3.57")},
        {" -1.5 ", -1.5L},
        {"12", 12.0L},
        {".25", 0.25L},
        {"5.", 5.0L},
        {".", 0.0L},
        {"-", 0.0L},
        {"-.", 0.0L},
        {"0.12345678901234567891", fromText("0.1234567890123456789")},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_TRUE(sameValue(textToExtended(text), expected)) << '"' << text << '"';
    }
}

TEST(NumberTextForms, ReadsIntegerTextsSaturatingAtThe32BitRange)
{
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    // The pairs around 2147483647 and -2147483648 test the last value that fits and the first that
    // does not; from there on the result stays at the limit.
    const std::vector<std::pair<const char*, std::int32_t>> cases = {
        {"123", 123},
        {" -45 ", -45},
        {"+8", 8},
        {"-", 0},
        {"+", 0},
        {"0099", 99},
        {"2147483647", kMax},
        {"2147483648", kMax},
        {"-2147483648", kMin},
        {"-2147483649", kMin},
        // Wrapping modulo 2^32 would give 50 here, inside the resolution range.
        {"4294967346", kMax},
        {"99999999999999999999999", kMax},
        {"-99999999999999999999999", kMin},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(textToInteger(text), expected) << '"' << text << '"';
    }
}

TEST(NumberTextForms, ShowsExtendedRealsWithFifteenDecimals)
{
    // All fifteen decimals are written, zeros included, and the last one is rounded: 1e-16 lies
    // below half a unit there and shows as zero.
    const std::vector<std::pair<long double, std::string>> cases = {
        {3.57L, "3.570000000000000"},
        {0.0L, "0.000000000000000"},
        {-1.5L, "-1.500000000000000"},
        {3.5L, "3.500000000000000"},
        {(std::sqrt(5.0L) - 1.0L) / 2.0L, "0.618033988749895"},
        {1e-16L, "0.000000000000000"},
        {4.0L, "4.000000000000000"},
    };
    for (const auto& [x, expected] : cases) {
        EXPECT_EQ(formatExtended15(x), expected) << printed("%.25Le", x);
    }
}

// Below 10^4 fifteen decimals need at most 19 significant digits, so the
// text is printf's "%1.15Lf"; above, digits after the 19th show as 0.
TEST(NumberTextForms, FifteenDecimalsMatchPrintfWhileNineteenDigitsSuffice)
{
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> spread(-9999.0, 9999.0);
    for (int k = 0; k < 2000; ++k) {
        // Dividing by 3 in extended precision fills the low mantissa bits that a double leaves
        // empty. It also keeps x within 3333 of zero, so at most 4 + 15 = 19 digits are needed.
        const long double x = static_cast<long double>(spread(random)) / 3.0L;
        ASSERT_EQ(formatExtended15(x), printed("%1.15Lf", x)) << printed("%.25Le", x);
    }
    // 10^4 pi: printf shows the binary value's 20th digit, 4.
    const long double large = 31415.926535897932384626L;
    // Five digits before the point leave 14 decimals within the 19 significant digits, so the 15th
    // is written as 0 where printf goes on with 4.
    EXPECT_EQ(formatExtended15(large), "31415.926535897932380");
    EXPECT_EQ(printed("%1.15Lf", large), "31415.926535897932384");
}

TEST(NumberTextForms, ShowsIntegersInDecimal)
{
    // The lowest value is written as -2147483647L - 1 because 2147483648 would not fit a 32-bit
    // long before the minus is applied.
    const std::vector<std::pair<long, std::string>> cases = {
        {0, "0"}, {200, "200"}, {-45, "-45"}, {2147483647L, "2147483647"}, {-2147483647L - 1, "-2147483648"},
    };
    for (const auto& [x, expected] : cases) {
        EXPECT_EQ(formatInteger(x), expected);
    }
}

} // namespace
