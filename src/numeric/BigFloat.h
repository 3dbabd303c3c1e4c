// A binary floating-point number of any precision, owning its MPFR value,
// with the exact conversions between decimal text and binary that deep
// coordinates need. Every operation rounds to the nearest.
#pragma once

#include <mpfr.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class BigFloat {
public:
    // Zero with `precisionBits` bits of mantissa (at least MPFR's minimum).
    explicit BigFloat(long precisionBits);
    BigFloat(const BigFloat& other);
    BigFloat& operator=(const BigFloat& other);
    // A moved-from number may only be assigned to or destroyed.
    BigFloat(BigFloat&& other) noexcept = default;
    BigFloat& operator=(BigFloat&& other) noexcept = default;
    ~BigFloat() = default;

    // The number a decimal text stands for, rounded once to the precision:
    // [+|-] digits with at most one point and at least one digit, then
    // optionally e|E [+|-] digits. Nothing before or after it, not even
    // blanks. Empty for any other text.
    static std::optional<BigFloat> fromDecimalText(std::string_view text, long precisionBits);
    // x exactly (a long double needs 64 bits).
    static BigFloat fromLongDouble(long double x, long precisionBits);

    // The number rounded to `significantDigits` decimal digits (at least
    // 1): fixed point while its decimal exponent lies within
    // kFixedPointExponents, otherwise d.ddd…e±N; trailing zeros after the
    // point are dropped. "0" for zero (also negative zero), and "+INF",
    // "-INF", "+NAN" as the system's number texts show them.
    std::string toDecimalText(int significantDigits) const;
    // The same digits always in fixed point (0.000…ddd for a small number):
    // the form the parameter dialogs' coordinate fields read back.
    std::string toPlainDecimalText(int significantDigits) const;
    // The nearest long double (an infinity beyond its range, a subnormal
    // or zero below it).
    long double toLongDouble() const;

    long precision() const;
    // Bits that hold every number of `digits` significant decimal digits
    // apart, so that reading such a text and writing it back with the same
    // digits gives it again.
    static long bitsForDigits(std::size_t digits);

    // Decimal exponents p (value 0.d… × 10^p) written in fixed point.
    static constexpr long kFixedPointFirst = -30;
    static constexpr long kFixedPointLast = 80;

    mpfr_ptr get() { return value_.get(); }
    mpfr_srcptr get() const { return value_.get(); }

private:
    enum class DecimalForm { FixedWithinRange, FixedAlways };
    std::string decimalText(int significantDigits, DecimalForm form) const;

    struct Clear {
        void operator()(mpfr_ptr x) const;
    };
    std::unique_ptr<__mpfr_struct, Clear> value_;
};
