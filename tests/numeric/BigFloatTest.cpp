#include "numeric/BigFloat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

struct RoundTrip {
    const char* text;
    int digits;
    const char* written;
};

// Texts read at the precision their digits need and written back with as
// many digits: the same number, in the writing's normal form.
TEST(BigFloatTest, DecimalTextRoundTrips)
{
    const RoundTrip cases[] = {
        {"0.1", 1, "0.1"},
        {"-2.5", 2, "-2.5"},
        {"+4", 1, "4"},
        {"1.0000000000000000000000000000001", 32, "1.0000000000000000000000000000001"},
        {"123456789012345678901234567890", 30, "123456789012345678901234567890"},
        {"-0.000000000000000000000000000123456789012345678901234567891", 30,
         "-0.000000000000000000000000000123456789012345678901234567891"},
        {"1.5e-300", 2, "1.5e-300"},
        {"7E+100", 1, "7e100"},
        {"-0.00", 1, "0"},
        {"0.99999999999999999999999995", 26, "0.99999999999999999999999995"},
        {"2.71828182845904523536028747135266249775724709369995957496696762772407663035354759457138217852516642742746e-"
         "25",
         105,
         "0."
         "0000000000000000000000002718281828459045235360287471352662497757247093699959574966967627724076630353547594571"
         "38217852516642742746"},
    };
    for (const RoundTrip& c : cases) {
        const std::string text = c.text;
        const std::optional<BigFloat> x =
            BigFloat::fromDecimalText(text, BigFloat::bitsForDigits(static_cast<std::size_t>(c.digits)));
        ASSERT_TRUE(x) << text;
        EXPECT_EQ(x->toDecimalText(c.digits), c.written) << text;
    }
}

// A number of 400 digits survives the trip at the precision bitsForDigits
// gives, and loses its last digit below it.
TEST(BigFloatTest, LongTextNeedsItsBits)
{
    std::string text = "-1.";
    for (int i = 0; i < 399; ++i) {
        text += static_cast<char>('0' + (i * 7 + 3) % 10);
    }
    const long bits = BigFloat::bitsForDigits(400);
    EXPECT_EQ(BigFloat::fromDecimalText(text, bits)->toDecimalText(400), text);
    EXPECT_NE(BigFloat::fromDecimalText(text, bits - 40)->toDecimalText(400), text);
}

// The plain form keeps fixed point where the normal form turns to an
// exponent, and is the normal form elsewhere.
TEST(BigFloatTest, PlainDecimalTextHasNoExponent)
{
    struct PlainCase {
        const char* text;
        int digits;
        std::string written;
    };
    const PlainCase cases[] = {
        {"1.5e-32", 2, "0.000000000000000000000000000000015"},
        {"-4.25e-40", 3, "-0.000000000000000000000000000000000000000425"},
        {"7E+100", 1, "7" + std::string(100, '0')},
        {"-0.00000000000000000000000000001234", 4, "-0.00000000000000000000000000001234"},
        {"0.3000000000000000000000000000001", 32, "0.3000000000000000000000000000001"},
        {"-0.00", 1, "0"},
    };
    for (const PlainCase& c : cases) {
        const std::optional<BigFloat> x = BigFloat::fromDecimalText(c.text, 512);
        ASSERT_TRUE(x) << c.text;
        EXPECT_EQ(x->toPlainDecimalText(c.digits), c.written) << c.text;
        EXPECT_EQ(BigFloat::fromDecimalText(c.written, 512)->toDecimalText(c.digits), x->toDecimalText(c.digits));
    }
}

TEST(BigFloatTest, RefusesWhatIsNotOneDecimalNumber)
{
    for (const char* text : {"", "+", "-", ".", "1e", "1e+", "e5", "1.2.3", " 1", "1 ", "inf", "nan", "@inf@", "0x10",
                             "1,5", "1e5.5", "--1"}) {
        EXPECT_FALSE(BigFloat::fromDecimalText(text, 128)) << '"' << text << '"';
    }
    for (const char* text : {"1.", ".5", "-.5e-3", "00012", "1e0999"}) {
        EXPECT_TRUE(BigFloat::fromDecimalText(text, 128)) << '"' << text << '"';
    }
}

// The nearest long double, which glibc's strtold also gives: halfway cases
// to even, subnormals, the ends of the range.
TEST(BigFloatTest, NearestLongDouble)
{
    for (const char* text : {
             "0.1",
             "-2.5",
             "1.00000000000000000002710505431213761085018632002174854278564453125", // 1 + 2^-65: to even
             "1.000000000000000000027105054312137610850186320021748542785644531250001", // just above
             "1.00000000000000000008131516293641283255055896006524562835693359375", // 1 + 3·2^-65: to even
             "3.6451995318824746025e-4951", // the least subnormal
             "1e-4940",
             "1e-4952", // below half the least subnormal
             "1.18973149535723176502e+4932",
             "1e5000",
             "-1e5000",
             "0.7436438870371587048760375723390223016237977823606",
         }) {
        const std::optional<BigFloat> x = BigFloat::fromDecimalText(text, 512);
        ASSERT_TRUE(x) << text;
        const long double expected = std::strtold(text, nullptr);
        const long double got = x->toLongDouble();
        EXPECT_TRUE(got == expected && std::signbit(got) == std::signbit(expected)) << text;
    }
}

TEST(BigFloatTest, SpecialValuesAsTheSystemWritesThem)
{
    BigFloat x(64);
    mpfr_set_inf(x.get(), -1);
    EXPECT_EQ(x.toDecimalText(5), "-INF");
    mpfr_set_inf(x.get(), 1);
    EXPECT_EQ(x.toDecimalText(5), "+INF");
    mpfr_set_nan(x.get());
    EXPECT_EQ(x.toDecimalText(5), "+NAN");
    EXPECT_EQ(BigFloat(64).toDecimalText(5), "0");
}

// A copy has the original's precision and value and lives on its own; a
// long double is taken exactly.
TEST(BigFloatTest, CopiesAndLongDoubles)
{
    BigFloat a = *BigFloat::fromDecimalText("0.3", 300);
    BigFloat b = a;
    EXPECT_EQ(b.precision(), 300);
    EXPECT_EQ(mpfr_cmp(a.get(), b.get()), 0);
    mpfr_add_ui(b.get(), b.get(), 1, MPFR_RNDN);
    EXPECT_EQ(a.toDecimalText(3), "0.3");
    a = b;
    EXPECT_EQ(a.toDecimalText(3), "1.3");
    const long double third = 1.0L / 3.0L;
    EXPECT_EQ(BigFloat::fromLongDouble(third, 64).toLongDouble(), third);
    EXPECT_EQ(BigFloat::fromLongDouble(third, 200).toDecimalText(25), "0.3333333333333333333423684");
}

} // namespace
