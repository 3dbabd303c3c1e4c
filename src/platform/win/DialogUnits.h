// Dialog units: a quarter of the dialog font's average character width
// horizontally and an eighth of its height vertically (SV_CXDLGCHAR,
// SV_CYDLGCHAR), so that dialogs scale with the font.
#pragma once

#include "platform/base/BaseTypes.h"

class DialogUnits {
public:
    static LONG toPixelsX(LONG units);
    static LONG toPixelsY(LONG units);
    static LONG toUnitsX(LONG pixels);
    static LONG toUnitsY(LONG pixels);

private:
    static LONG cell(LONG index);
};
