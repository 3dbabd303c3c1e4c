// An entry field holding an extended real: parses, checks bounds,
// normalises the text and keeps the last accepted value.
#pragma once

#include "dialogs/EntryField.h"

enum class Bound : std::uint8_t { Inclusive = 0, Exclusive = 1 };

class RealField : public EntryField {
public:
    explicit RealField(LONG controlId);

    bool validate(char* text, bool& reformatted) override;
    // Slot 4: digits shown after the point.
    virtual void setDecimals(LONG n);
    // Slots 5 and 6: the bounds (their exclusivity is set in the fields).
    virtual void setUpperBound(long double x);
    virtual void setLowerBound(long double x);

    // Shows x and makes it the value; false (the field shows one blank) when
    // x cannot be shown or lies outside the bounds.
    bool setValue(long double x);

    std::uint8_t exponentAllowed = 1;
    long double upperBound = 0.0L;
    std::uint8_t upperExclusive = 1;
    long double lowerBound = 1.0L;
    std::uint8_t lowerExclusive = 1;
    LONG decimals = 50;
    long double value = 0.0L;

protected:
    // Validation by the real-number rules with this field's settings.
    bool validateAsReal(char* text, bool& reformatted, bool integer);
    // "Label: a number …" from the field's bounds.
    void noteRefusal() override;
    virtual bool wholeNumbers() const { return false; }
};
