/*
 * Narrows a real field to whole numbers: decimals start at 0 and bounds lose their fraction
 * towards zero, 2.7 becoming 2.
 */
#include "dialogs/IntegerField.h"

#include "dialogs/NumberText.h"

IntegerField::IntegerField(LONG controlId) : RealField(controlId)
{
    decimals = 0;
}

bool IntegerField::validate(char* buffer, bool& reformatted)
{
    return validateAsReal(buffer, reformatted, true);
}

// Ignored, so the constructor's 0 stays.
void IntegerField::setDecimals(LONG /*n*/) {}

void IntegerField::setUpperBound(long double x)
{
    upperBound = integerBound(x);
}

void IntegerField::setLowerBound(long double x)
{
    lowerBound = integerBound(x);
}
