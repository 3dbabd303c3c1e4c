/*
 * Converts between decimal text, long double and MPFR values held on the heap. Text is checked
 * against a strict grammar before MPFR parses it. On the way out, MPFR supplies a bare digit
 * string and a decimal exponent, and the helpers here place the point, trim zeros and add a sign
 * or exponent. Each number carries its own precision, which copying and assignment take over from
 * the source.
 */
#include "numeric/BigFloat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Whether the text is one decimal number in the syntax fromDecimalText
// takes; MPFR's own reader also takes words, hex and blanks.
bool isDecimalNumber(std::string_view text)
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    std::size_t digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (isDigit(text[i])) {
            ++digits;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // Digits are counted on both sides of the point together, so "5." and ".5" pass while "", "+"
    // and "." fail.
    if (digits == 0) {
        return false;
    }
    if (i == text.size()) {
        return true;
    }
    if (text[i] != 'e' && text[i] != 'E') {
        return false;
    }
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    const std::size_t exponentStart = i;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
    }
    // The exponent needs a digit of its own and must end the text: "1e5" passes, "1e" and "1e5x"
    // do not.
    return i > exponentStart && i == text.size();
}

mpfr_ptr allocate(long precisionBits)
{
    auto* x = new __mpfr_struct;
    mpfr_init2(x, std::max<mpfr_prec_t>(precisionBits, MPFR_PREC_MIN));
    // mpfr_init2 leaves the value NaN, so zero is set explicitly.
    mpfr_set_zero(x, 1);
    return x;
}

// digits (no sign, no point) with the point after `before` digits; zeros
// are added where `before` lies outside the digits.
std::string placePoint(const std::string& digits, long before)
{
    // With digits "125", before = -2 gives "0.00125", 1 gives "1.25" and 5 gives "12500".
    std::string text;
    if (before <= 0) {
        text = "0." + std::string(static_cast<std::size_t>(-before), '0') + digits;
    } else if (static_cast<std::size_t>(before) >= digits.size()) {
        text = digits + std::string(static_cast<std::size_t>(before) - digits.size(), '0');
    } else {
        text =
            digits.substr(0, static_cast<std::size_t>(before)) + "." + digits.substr(static_cast<std::size_t>(before));
    }
    return text;
}

// Drops trailing zeros after a point, and the point if nothing is left.
void trimFraction(std::string& text)
{
    // Without a point the trailing zeros carry the magnitude, as in "12500", and must stay. With
    // one, the loop below stops at the point at the latest.
    if (text.find('.') == std::string::npos) {
        return;
    }
    while (text.back() == '0') {
        text.pop_back();
    }
    if (text.back() == '.') {
        text.pop_back();
    }
}

} // namespace

void BigFloat::Clear::operator()(mpfr_ptr x) const
{
    // mpfr_clear frees only the mantissa; the struct came from new in allocate and needs its own
    // delete.
    mpfr_clear(x);
    delete x;
}

BigFloat::BigFloat(long precisionBits) : value_(allocate(precisionBits)) {}

BigFloat::BigFloat(const BigFloat& other) : value_(allocate(other.precision()))
{
    // Both sides have the same precision, so this copy is exact.
    mpfr_set(get(), other.get(), MPFR_RNDN);
}

BigFloat& BigFloat::operator=(const BigFloat& other)
{
    if (this != &other) {
        // The copy is complete before the old value is given up, and the move then replaces value_
        // whole, precision included. A moved-from target is therefore fine.
        BigFloat copy(other);
        *this = std::move(copy);
    }
    return *this;
}

std::optional<BigFloat> BigFloat::fromDecimalText(std::string_view text, long precisionBits)
{
    if (!isDecimalNumber(text)) {
        return std::nullopt;
    }
    // mpfr_strtofr needs a terminating null, which a string_view does not promise.
    const std::string owned(text);
    BigFloat x(precisionBits);
    char* end = nullptr;
    mpfr_strtofr(x.get(), owned.c_str(), &end, 10, MPFR_RNDN);
    if (end != owned.c_str() + owned.size()) {
        return std::nullopt;
    }
    return x;
}

BigFloat BigFloat::fromLongDouble(long double x, long precisionBits)
{
    BigFloat y(precisionBits);
    mpfr_set_ld(y.get(), x, MPFR_RNDN);
    return y;
}

std::string BigFloat::toDecimalText(int significantDigits) const
{
    return decimalText(significantDigits, DecimalForm::FixedWithinRange);
}

std::string BigFloat::toPlainDecimalText(int significantDigits) const
{
    return decimalText(significantDigits, DecimalForm::FixedAlways);
}

std::string BigFloat::decimalText(int significantDigits, DecimalForm form) const
{
    if (mpfr_nan_p(get())) {
        return "+NAN";
    }
    if (mpfr_inf_p(get())) {
        return mpfr_sgn(get()) > 0 ? "+INF" : "-INF";
    }
    if (mpfr_zero_p(get())) {
        return "0";
    }
    mpfr_exp_t exponent = 0;
    // At least one digit is requested because MPFR takes a count of 0 as leave to choose the
    // length itself.
    char* raw = mpfr_get_str(nullptr, &exponent, 10, static_cast<std::size_t>(std::max(significantDigits, 1)), get(),
                             MPFR_RNDN);
    std::string digits(raw);
    mpfr_free_str(raw);
    std::string sign;
    // The minus sign is taken off first, since placePoint counts characters as digits.
    if (digits.front() == '-') {
        sign = "-";
        digits.erase(0, 1);
    }
    // The value is 0.digits × 10^exponent.
    std::string text;
    if (form == DecimalForm::FixedAlways || (exponent >= kFixedPointFirst && exponent <= kFixedPointLast)) {
        text = placePoint(digits, exponent);
        trimFraction(text);
    } else {
        // One digit before the point makes the mantissa ten times 0.digits, so the exponent drops
        // by one: 1e100 arrives as digits "1000" with exponent 101 and leaves as "1e100".
        text = placePoint(digits, 1);
        trimFraction(text);
        text += "e" + std::to_string(exponent - 1);
    }
    return sign + text;
}

long double BigFloat::toLongDouble() const
{
    return mpfr_get_ld(get(), MPFR_RNDN);
}

long BigFloat::precision() const
{
    return static_cast<long>(mpfr_get_prec(get()));
}

// For 20 digits, 66.4 is rounded up to 67 and the result is 71 bits.
long BigFloat::bitsForDigits(std::size_t digits)
{
    // log2(10) bits a digit, and a few more so that neighbouring decimal
    // numbers never round to the same binary one.
    return static_cast<long>(std::ceil(static_cast<double>(digits) * 3.3219280948873623)) + 4;
}
