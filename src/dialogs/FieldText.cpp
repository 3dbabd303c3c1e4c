/*
 * Turns field text into numbers under the rules of the chosen dialog kind, and compares decimal
 * texts digit by digit where a long double would lose digits. Ordinary reads either run a
 * temporary field item's own validation or use the plain text tests. Fields with exact text go
 * through a split into sign, whole digits and fraction digits, which serves both the bound test
 * and the choice of text to show. A refused text leaves the caller's outputs unchanged.
 */
#include "dialogs/FieldText.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "dialogs/IntegerField.h"
#include "dialogs/NumberText.h"
#include "dialogs/RealField.h"

namespace {

// The field item an item dialog builds, with the table's bounds.
bool readByItem(const std::string& text, FieldKind kind, const FieldBounds& bounds, long double& value)
{
    std::unique_ptr<RealField> field;
    if (kind == FieldKind::Integer)
        field = std::make_unique<IntegerField>(0);
    else
        field = std::make_unique<RealField>(0);
    if (bounds.set) {
        field->setUpperBound(bounds.upper);
        field->setLowerBound(bounds.lower);
        field->upperExclusive = static_cast<std::uint8_t>(bounds.upperKind);
        field->lowerExclusive = static_cast<std::uint8_t>(bounds.lowerKind);
    }
    if (text.size() > static_cast<std::size_t>(field->textLimit))
        return false;
    // validate takes a writable buffer, so it gets a copy; the extra zero-filled byte keeps the
    // text terminated even at full length.
    std::vector<char> buffer(static_cast<std::size_t>(field->textLimit) + 1, '\0');
    text.copy(buffer.data(), text.size());
    bool reformatted = false;
    if (!field->validate(buffer.data(), reformatted))
        return false;
    value = field->value;
    return true;
}

// A decimal text taken apart: its sign, its integer digits without
// leading zeros and its fraction digits without trailing zeros.
struct DecimalParts {
    bool negative = false;
    std::string whole;
    std::string fraction;
};

// Expects a text that passed isDecimalText: " -007.50 " gives negative, "7" and "5".
DecimalParts decimalParts(const std::string& text)
{
    DecimalParts parts;
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos)
        return parts;
    if (text[i] == '+' || text[i] == '-')
        parts.negative = text[i++] == '-';
    const std::size_t point = text.find('.', i);
    const std::size_t end = text.find(' ', i);
    // npos is the largest size, so the minimum is whichever of point and blank comes first, or the
    // end of the text.
    const std::size_t wholeEnd = std::min(point, end);
    parts.whole = text.substr(i, wholeEnd - i);
    if (point < end)
        parts.fraction = text.substr(point + 1, end == std::string::npos ? std::string::npos : end - point - 1);
    parts.whole.erase(0, std::min(parts.whole.find_first_not_of('0'), parts.whole.size()));
    // For a fraction of zeros only, npos + 1 wraps to 0 and the whole string is erased.
    parts.fraction.erase(parts.fraction.find_last_not_of('0') + 1);
    // Makes "-0.0" equal to "0" instead of below it.
    if (parts.whole.empty() && parts.fraction.empty())
        parts.negative = false;
    return parts;
}

// The order of two magnitudes.
int compareMagnitudes(const DecimalParts& a, const DecimalParts& b)
{
    // Without leading zeros, more whole digits mean a larger number; at equal length, character
    // order is numeric order.
    if (a.whole.size() != b.whole.size())
        return a.whole.size() < b.whole.size() ? -1 : 1;
    if (const int order = a.whole.compare(b.whole); order != 0)
        return order < 0 ? -1 : 1;
    // Fractions align at the point, so character order works at unequal lengths too: "25" is below
    // "3", as 0.25 is below 0.3.
    const int order = a.fraction.compare(b.fraction);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// The text without the blanks around it; "0" for one without digits.
std::string trimmedDecimal(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return "0";
    const std::string trimmed = text.substr(first, text.find_last_not_of(' ') - first + 1);
    return trimmed.find_first_of("0123456789") == std::string::npos ? "0" : trimmed;
}

} // namespace

int compareDecimalTexts(const std::string& a, const std::string& b)
{
    const DecimalParts x = decimalParts(a);
    const DecimalParts y = decimalParts(b);
    if (x.negative != y.negative)
        return x.negative ? -1 : 1;
    const int magnitude = compareMagnitudes(x, y);
    return x.negative ? -magnitude : magnitude;
}

bool readExactFieldText(const std::string& text, const FieldBounds& bounds, long double& value, std::string& exact)
{
    if (isDecimalText(text.c_str()) != 1)
        return false;
    // With an upper bound of 2, "2." followed by thirty zeros and a 1 reads as 2 but is refused
    // here.
    if (bounds.set &&
        (compareDecimalTexts(formatExtended15(bounds.lower), text) > 0 ||
         compareDecimalTexts(text, formatExtended15(bounds.upper)) > 0))
        return false;
    value = textToExtended(text.c_str());
    exact = trimmedDecimal(text);
    return true;
}

std::string exactFieldDisplay(const std::string& exact, long double value)
{
    const std::string written = formatExtended15(value);
    // A kept text that no longer reads as the value is stale, so the value is shown instead.
    if (exact.empty() || isDecimalText(exact.c_str()) != 1 || textToExtended(exact.c_str()) != value ||
        compareDecimalTexts(exact, written) == 0)
        return written;
    return exact;
}

bool readFieldText(const std::string& text, FieldKind kind, const FieldBounds& bounds, FieldReading reading,
                   long double& value)
{
    if (reading == FieldReading::ItemDialog)
        return readByItem(text, kind, bounds, value);
    long double number = 0.0L;
    if (kind == FieldKind::Real) {
        if (isDecimalText(text.c_str()) != 1)
            return false;
        number = textToExtended(text.c_str());
    } else {
        if (isIntegerText(text.c_str()) != 1)
            return false;
        number = textToInteger(text.c_str());
    }
    // Integer texts beyond 32 bits arrive saturated, so "99999999999" is tested as 2147483647.
    if (bounds.set && !(bounds.lower <= number && number <= bounds.upper))
        return false;
    value = number;
    return true;
}
