/*
 * Places and labels the axis ticks of one side of a deep view in BigFloat arithmetic.
 * deepAxisTicks reads the two bound texts, picks a step from the sampled span and walks the
 * integer multiples k of that step. Each k becomes decimal text through integerDigits and
 * decimalTickLabel, and that text is read back as the tick's value, so label, value and pel all
 * come from one number.
 */
#include "calc/mandelbrot/DeepAxisTicks.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "numeric/BigFloat.h"

namespace {

// Compared with last k minus first k, which is one less than the number of ticks, so at most 10000
// ticks come out.
constexpr long double kMostTicks = 10000.0L;

// The integer value of an integral number as decimal digits, a sign first
// for a negative one.
std::string integerDigits(const BigFloat& integer)
{
    mpz_t n;
    mpz_init(n);
    mpfr_get_z(n, integer.get(), MPFR_RNDN);
    // GMP allocates this buffer with its current allocator, so it goes back through GMP's own
    // release function with its full size, the terminating zero included.
    char* raw = mpz_get_str(nullptr, 10, n);
    std::string digits(raw);
    void (*release)(void*, std::size_t) = nullptr;
    mp_get_memory_functions(nullptr, nullptr, &release);
    release(raw, digits.size() + 1);
    mpz_clear(n);
    return digits;
}

} // namespace

std::string decimalTickLabel(const std::string& digitsOfN, long exponent)
{
    const bool negative = !digitsOfN.empty() && digitsOfN[0] == '-';
    std::string digits = negative ? digitsOfN.substr(1) : digitsOfN;
    // Text without a nonzero digit ends here, so zero never gets a sign or an exponent.
    if (digits.find_first_not_of('0') == std::string::npos)
        return "0";
    const std::string sign = negative ? "-" : "";
    // The value is 0.digits × 10^point.
    const long point = static_cast<long>(digits.size()) + exponent;
    if (point < BigFloat::kFixedPointFirst || point > BigFloat::kFixedPointLast) {
        // Digits 125 with exponent -40 give point -37; if that lies outside the fixed-point range,
        // the label is 1.25e-38.
        const std::string fraction = digits.substr(1);
        return sign + digits.substr(0, 1) + (fraction.empty() ? "" : "." + fraction) + "e" + std::to_string(point - 1);
    }
    if (exponent >= 0)
        return sign + digits + std::string(static_cast<std::size_t>(exponent), '0');
    const auto decimals = static_cast<std::size_t>(-exponent);
    // Pads until one zero stands before the point: 25 with exponent -3 becomes 0025 and then
    // 0.025.
    if (digits.size() <= decimals)
        digits.insert(0, decimals + 1 - digits.size(), '0');
    return sign + digits.substr(0, digits.size() - decimals) + "." + digits.substr(digits.size() - decimals);
}

std::vector<AxisTick> deepAxisTicks(const std::string& from, const std::string& to, std::int32_t pels, int spacing,
                                    long precision)
{
    std::vector<AxisTick> ticks;
    const std::optional<BigFloat> low = BigFloat::fromDecimalText(from, precision);
    const std::optional<BigFloat> high = BigFloat::fromDecimalText(to, precision);
    if (pels < 2 || spacing < 1 || !low || !high || mpfr_cmp(low->get(), high->get()) >= 0)
        return ticks;
    BigFloat pel(precision);
    mpfr_sub(pel.get(), high->get(), low->get(), MPFR_RNDN);
    mpfr_div_si(pel.get(), pel.get(), pels, MPFR_RNDN);
    BigFloat last(precision);
    // The span from the first sampled pel to the last, which the step is chosen from; low is added
    // only after that, turning it into the last pel's coordinate.
    mpfr_mul_si(last.get(), pel.get(), pels - 1, MPFR_RNDN);
    const long double step = niceStep(last.toLongDouble(), std::max(1, pels / spacing));
    mpfr_add(last.get(), last.get(), low->get(), MPFR_RNDN);
    // The negated test refuses a NaN step as well as zero.
    if (!(step > 0.0L))
        return ticks;
    const DecimalStep decimal = decimalStepOf(step);
    // Read from decimal text because a step such as 0.1 held in a long double would carry its
    // rounding error into the multiples.
    const std::optional<BigFloat> exactStep =
        BigFloat::fromDecimalText(std::to_string(decimal.mantissa) + "e" + std::to_string(decimal.exponent), precision);
    // The label and value of multiple k × step: k × mantissa × 10^exponent.
    auto labelOf = [&](const BigFloat& multiple) {
        BigFloat n(precision);
        mpfr_mul_si(n.get(), multiple.get(), decimal.mantissa, MPFR_RNDN);
        return decimalTickLabel(integerDigits(n), decimal.exponent);
    };
    auto valueOf = [&](const BigFloat& multiple) { return *BigFloat::fromDecimalText(labelOf(multiple), precision); };
    // The multiples from the first at or above the low end to the last at
    // or below the last pel: the quotients' rounding may put k one off, so
    // it is moved until the exact multiples' values decide.
    BigFloat k(precision);
    BigFloat lastK(precision);
    mpfr_div(k.get(), low->get(), exactStep->get(), MPFR_RNDN);
    mpfr_ceil(k.get(), k.get());
    mpfr_div(lastK.get(), last.get(), exactStep->get(), MPFR_RNDN);
    mpfr_floor(lastK.get(), lastK.get());
    BigFloat next(precision);
    mpfr_sub_ui(next.get(), k.get(), 1, MPFR_RNDN);
    // With low 0.3 and step 0.1 the quotient may round just above 3 and ceil to 4; multiple 3
    // reads back as 0.3, not below low, so k returns to 3.
    if (mpfr_cmp(valueOf(next).get(), low->get()) >= 0)
        k = next;
    else if (mpfr_cmp(valueOf(k).get(), low->get()) < 0)
        mpfr_add_ui(k.get(), k.get(), 1, MPFR_RNDN);
    mpfr_add_ui(next.get(), lastK.get(), 1, MPFR_RNDN);
    if (mpfr_cmp(valueOf(next).get(), last.get()) <= 0)
        lastK = next;
    else if (mpfr_cmp(valueOf(lastK).get(), last.get()) > 0)
        mpfr_sub_ui(lastK.get(), lastK.get(), 1, MPFR_RNDN);
    BigFloat count(precision);
    mpfr_sub(count.get(), lastK.get(), k.get(), MPFR_RNDN);
    if (!(count.toLongDouble() < kMostTicks))
        return ticks;
    BigFloat at(precision);
    for (; mpfr_cmp(k.get(), lastK.get()) <= 0; mpfr_add_ui(k.get(), k.get(), 1, MPFR_RNDN)) {
        const std::string label = labelOf(k);
        const BigFloat value = *BigFloat::fromDecimalText(label, precision);
        // The difference is taken at full precision before narrowing, since low and value may be
        // equal as long doubles.
        mpfr_sub(at.get(), value.get(), low->get(), MPFR_RNDN);
        mpfr_div(at.get(), at.get(), pel.get(), MPFR_RNDN);
        const long long nearest = std::llround(at.toLongDouble());
        if (nearest >= 0 && nearest < pels)
            ticks.push_back(AxisTick{static_cast<std::int32_t>(nearest), value.toLongDouble(), label});
    }
    return ticks;
}
