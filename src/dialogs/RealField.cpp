/*
 * Checks an entry field's text against the field's own format and bounds settings and keeps the
 * last accepted number. Typed text and numbers set by the program meet in one path: setValue
 * formats its number and passes that text through validate, so both obey the same rules. A refusal
 * leaves the stored value as it was.
 */
#include "dialogs/RealField.h"

#include <cstring>
#include <string>

#include "dialogs/NumberText.h"
#include "dialogs/RefusalNote.h"

RealField::RealField(LONG controlId) : EntryField(controlId) {}

bool RealField::validateAsReal(char* buffer, bool& reformatted, bool integer)
{
    RealFieldRules rules;
    rules.exponentAllowed = exponentAllowed != 0;
    rules.lowerBound = lowerBound;
    rules.lowerExclusive = lowerExclusive != 0;
    rules.upperBound = upperBound;
    rules.upperExclusive = upperExclusive != 0;
    rules.decimals = decimals;
    rules.textLimit = textLimit;
    std::string candidate(buffer);
    long double read = value;
    bool changed = false;
    bool ok = integer ? validateIntegerText(candidate, rules, read, changed)
                      : validateRealText(candidate, rules, read, changed);
    if (!ok)
        return false;
    // The buffer needs textLimit + 1 bytes. strncpy adds no terminator when the text fills the
    // limit, so the next line writes one.
    std::strncpy(buffer, candidate.c_str(), static_cast<std::size_t>(textLimit));
    buffer[textLimit] = '\0';
    reformatted = changed;
    value = read;
    return true;
}

bool RealField::validate(char* buffer, bool& reformatted)
{
    return validateAsReal(buffer, reformatted, false);
}

void RealField::setDecimals(LONG n)
{
    decimals = n;
}

void RealField::setUpperBound(long double x)
{
    upperBound = x;
}

void RealField::setLowerBound(long double x)
{
    lowerBound = x;
}

bool RealField::setValue(long double x)
{
    std::string shown;
    if (!formatReal(x, decimals, textLimit - 1, shown)) {
        setText(" ");
        return false;
    }
    std::string scratch(shown);
    // Sized for validate, which writes to the full limit however short the text is.
    scratch.resize(static_cast<std::size_t>(textLimit) + 1, '\0');
    long double previous = value;
    bool reformatted = false;
    if (!validate(scratch.data(), reformatted)) {
        value = previous;
        setText(" ");
        return false;
    }
    setText(scratch.c_str());
    // validate left the number read back from the displayed text, which may have fewer digits than
    // x, so x itself replaces it.
    value = x;
    return true;
}

// The bound test is on only while lowerBound <= upperBound.
void RealField::noteRefusal()
{
    FieldBounds bounds;
    // The initial bounds, lower 1 and upper 0, therefore count as none.
    bounds.set = lowerBound <= upperBound;
    bounds.lower = lowerBound;
    bounds.lowerKind = lowerExclusive != 0 ? Bound::Exclusive : Bound::Inclusive;
    bounds.upper = upperBound;
    bounds.upperKind = upperExclusive != 0 ? Bound::Exclusive : Bound::Inclusive;
    RefusalNote::fieldRefused(dialogWindow, controlId, wholeNumbers() ? FieldKind::Integer : FieldKind::Real, bounds);
}
