// An entry field holding a whole number within integer bounds.
#pragma once

#include "dialogs/RealField.h"

class IntegerField : public RealField {
public:
    explicit IntegerField(LONG controlId);

    bool validate(char* text, bool& reformatted) override;
    void setDecimals(LONG n) override;
    void setUpperBound(long double x) override;
    void setLowerBound(long double x) override;

protected:
    bool wholeNumbers() const override { return true; }
};
