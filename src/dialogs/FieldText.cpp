#include "dialogs/FieldText.h"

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
    std::vector<char> buffer(static_cast<std::size_t>(field->textLimit) + 1, '\0');
    text.copy(buffer.data(), text.size());
    bool reformatted = false;
    if (!field->validate(buffer.data(), reformatted))
        return false;
    value = field->value;
    return true;
}

} // namespace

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
    if (bounds.set && !(bounds.lower <= number && number <= bounds.upper))
        return false;
    value = number;
    return true;
}
