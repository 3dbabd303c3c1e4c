/*
 * Turns the value word of a scenario line into a tagged number and compares it with raw pels of a
 * bitmap. Parsing settles whether the word is an index or a colour; the bit count, known only once
 * a bitmap is at hand, then decides in matches() which side has to be converted to a colour.
 */
#include "scenario/PelValue.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/gpi/GpiTypes.h"
#include "platform/gpi/StandardPalette.h"
#include "scenario/WordNumbers.h"

namespace {

bool indexedColour(LONG bitCount)
{
    return bitCount == 4 || bitCount == 8;
}

}  // namespace

std::optional<PelValue> PelValue::parse(const std::string& word)
{
    if (!word.empty() && word.front() == '#') {
        std::string digits = word.substr(1);
        bool hex = digits.size() == 6 && std::all_of(digits.begin(), digits.end(), [](char c) {
            return std::isxdigit(static_cast<unsigned char>(c)) != 0;
        });
        // Six hex digits are certain past this check, so stoul can neither throw nor overflow:
        // #FF8000 becomes 0xFF8000.
        if (!hex)
            return std::nullopt;
        return PelValue(Kind::Rgb, static_cast<ULONG>(std::stoul(digits, nullptr, 16)));
    }
    std::optional<long long> index = WordNumbers::integer(word);
    if (!index || *index < 0 || *index > 255)
        return std::nullopt;
    return PelValue(Kind::Index, static_cast<ULONG>(*index));
}

bool PelValue::fits(LONG bitCount) const
{
    return bitCount != 1 || (kind_ == Kind::Index && value_ <= 1);
}

bool PelValue::matches(ULONG raw, LONG bitCount) const
{
    // True when value and pel are of the same sort: index 4 against a 4-bit pel, or #FF0000
    // against a 24-bit one.
    if (bitCount == 1 || (kind_ == Kind::Index) == indexedColour(bitCount))
        return raw == value_;
    if (kind_ == Kind::Rgb)
        return rgbOf(raw, bitCount) == value_;
    return raw == gpiColorToRgb(static_cast<LONG>(value_));
}

ULONG PelValue::rgbOf(ULONG raw, LONG bitCount)
{
    if (!indexedColour(bitCount))
        return raw;
    const auto& palette = StandardPalette::of(bitCount);
    return raw < palette.size() ? palette[raw] : 0;
}

std::string PelValue::rgbText(ULONG rgb)
{
    // Holds '#', six digits and the terminating zero; the mask below keeps the number to six
    // digits.
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned int>(rgb & 0xFFFFFF));
    return text;
}

std::string PelValue::describe(ULONG raw, LONG bitCount)
{
    if (bitCount == 1)
        return std::to_string(raw);
    if (indexedColour(bitCount))
        return "index " + std::to_string(raw) + " (" + rgbText(rgbOf(raw, bitCount)) + ")";
    return rgbText(raw);
}
