#include "render/FrameSequence.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "numeric/BigFloat.h"

namespace {

// Digits of a frame's text below a part of its width.
constexpr long kDigitsBelowWidth = 20;

struct BigRange {
    BigFloat low;
    BigFloat high;
};

std::optional<BigRange> readRange(const RangeTexts& texts, long bits)
{
    std::optional<BigFloat> low = BigFloat::fromDecimalText(texts.low, bits);
    std::optional<BigFloat> high = BigFloat::fromDecimalText(texts.high, bits);
    if (!low || !high || mpfr_cmp(low->get(), high->get()) >= 0)
        return std::nullopt;
    return BigRange{std::move(*low), std::move(*high)};
}

BigFloat widthOf(const BigRange& range)
{
    BigFloat width(range.low.precision());
    mpfr_sub(width.get(), range.high.get(), range.low.get(), MPFR_RNDN);
    return width;
}

// The number in fixed point with enough decimals for a part in 1e20 of
// `width`, trailing zeros dropped.
std::string fixedText(const BigFloat& value, const BigFloat& width)
{
    const long decimals =
        std::max(0L, -static_cast<long>(mpfr_get_exp(width.get())) * 30103L / 100000L + 1) + kDigitsBelowWidth;
    char* printed = nullptr;
    if (mpfr_asprintf(&printed, "%.*Rf", static_cast<int>(decimals), value.get()) < 0)
        return {};
    std::string text(printed);
    mpfr_free_str(printed);
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    return text == "-0" ? "0" : text;
}

} // namespace

// With r the ratio of the widths and t = (frame - 1) / (frames - 1), the
// width is w0 r^t and both ends move by the fraction
// s = (1 - r^t) / (1 - r) of their way, which keeps the point that divides
// both views in the same proportion in place; expm1 keeps s exact as r
// nears 1, where s becomes t. The bits are those of the texts' digits plus
// the zoom's depth in bits plus 64, so the ends hold far below a width.
RangeTexts frameRange(const RangeTexts& from, const RangeTexts& to, int frame, int frames)
{
    if (frame <= 1)
        return from;
    if (frame >= frames)
        return to;
    const std::size_t digits = std::max({from.low.size(), from.high.size(), to.low.size(), to.high.size()});
    const long textBits = BigFloat::bitsForDigits(digits) + 64;
    std::optional<BigRange> start = readRange(from, textBits);
    std::optional<BigRange> end = readRange(to, textBits);
    if (!start || !end)
        return {};
    const long depthBits = std::labs(static_cast<long>(mpfr_get_exp(widthOf(*start).get())) -
                                     static_cast<long>(mpfr_get_exp(widthOf(*end).get())));
    const long bits = textBits + depthBits + 64;
    start = readRange(from, bits);
    end = readRange(to, bits);
    const BigFloat startWidth = widthOf(*start);
    BigFloat logRatio(bits);
    mpfr_div(logRatio.get(), widthOf(*end).get(), startWidth.get(), MPFR_RNDN);
    mpfr_log(logRatio.get(), logRatio.get(), MPFR_RNDN);
    BigFloat share(bits);
    mpfr_set_si(share.get(), frame - 1, MPFR_RNDN);
    mpfr_div_si(share.get(), share.get(), frames - 1, MPFR_RNDN);
    if (!mpfr_zero_p(logRatio.get())) {
        mpfr_mul(share.get(), share.get(), logRatio.get(), MPFR_RNDN);
        mpfr_expm1(share.get(), share.get(), MPFR_RNDN);
        mpfr_expm1(logRatio.get(), logRatio.get(), MPFR_RNDN);
        mpfr_div(share.get(), share.get(), logRatio.get(), MPFR_RNDN);
    }
    BigRange range{BigFloat(bits), BigFloat(bits)};
    mpfr_sub(range.low.get(), end->low.get(), start->low.get(), MPFR_RNDN);
    mpfr_mul(range.low.get(), range.low.get(), share.get(), MPFR_RNDN);
    mpfr_add(range.low.get(), range.low.get(), start->low.get(), MPFR_RNDN);
    mpfr_sub(range.high.get(), end->high.get(), start->high.get(), MPFR_RNDN);
    mpfr_mul(range.high.get(), range.high.get(), share.get(), MPFR_RNDN);
    mpfr_add(range.high.get(), range.high.get(), start->high.get(), MPFR_RNDN);
    const BigFloat width = widthOf(range);
    return {fixedText(range.low, width), fixedText(range.high, width)};
}

std::string exactDecimalText(long double value)
{
    // A long double below 1e-4951 in fixed notation needs some 5000 places.
    std::vector<char> text(6000);
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    return std::string(text.data(), result.ptr);
}

std::string frameFileName(const std::string& output, int frame)
{
    const std::size_t slash = output.rfind('/');
    std::size_t dot = output.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        dot = output.size();
    char number[16];
    std::snprintf(number, sizeof number, "-%05d", frame);
    return output.substr(0, dot) + number + output.substr(dot);
}
