// A pel value as expect-pel writes it: 0 or 1 for one-bit pictures, a
// colour index or #RRGGBB for colour pictures; and how raw pels of a
// picture's format compare with it and are shown.
#pragma once

#include <optional>
#include <string>

#include "platform/base/BaseTypes.h"

class PelValue {
public:
    enum class Kind { Index, Rgb };

    static std::optional<PelValue> parse(const std::string& word);

    // True when RAW, a pel of a bitmap with BITCOUNT bits per pel, is this
    // value: indexes of indexed formats and colours of direct ones compare
    // as they are; across the two, the index's colour is compared.
    bool matches(ULONG raw, LONG bitCount) const;
    // True when the value can be a pel of a BITCOUNT picture (a one-bit
    // picture has only the indexes 0 and 1).
    bool fits(LONG bitCount) const;

    // Colour of a raw pel of a colour format; for one bit, the bit itself.
    static ULONG rgbOf(ULONG raw, LONG bitCount);
    static std::string describe(ULONG raw, LONG bitCount);

private:
    PelValue(Kind kind, ULONG value) : kind_(kind), value_(value) {}
    static std::string rgbText(ULONG rgb);

    Kind kind_;
    ULONG value_;
};
