/*
 * Builds the texts that help, refusals and captions show for a field: valueText words the defaults
 * and the limits inside describeField, while shortestText serves captions, whose values must read
 * back unchanged.
 */
#include "plot/RecordSettings.h"

#include <charconv>

#include "plot/CsvTable.h"

namespace record_settings {

std::string describeField(FieldKind kind, const FieldBounds& bounds, FieldReading reading)
{
    std::string text = kind == FieldKind::Integer ? "an integer" : "a real number";
    if (reading == FieldReading::OwnProcedure)
        text += kind == FieldKind::Real ? " in decimals without exponent" : " in digits";
    if (!bounds.set)
        return text;
    // A field read by its own procedure shows both limits as included, whatever its bound kinds
    // say: bounds 0 and 4 give "at least 0 and at most 4".
    const bool inclusive = reading == FieldReading::OwnProcedure;
    const bool lowerIn = inclusive || bounds.lowerKind == Bound::Inclusive;
    const bool upperIn = inclusive || bounds.upperKind == Bound::Inclusive;
    text += std::string(lowerIn ? " at least " : " above ") + valueText(bounds.lower, kind);
    text += std::string(upperIn ? " and at most " : " and below ") + valueText(bounds.upper, kind);
    return text;
}

std::string valueText(long double value, FieldKind kind)
{
    if (kind == FieldKind::Integer)
        return std::to_string(static_cast<long long>(value));
    return CsvTable::realText(value);
}

std::string shortestText(long double value, FieldKind kind)
{
    if (kind == FieldKind::Integer)
        return std::to_string(static_cast<long long>(value));
    char text[64];
    // Without a precision, to_chars writes the fewest digits that read back as the same value; it
    // adds no terminating null, so result.ptr marks the end.
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

} // namespace record_settings
