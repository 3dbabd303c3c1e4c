/*
 * Converts between dialog units and pixels, reading the cell size from the desktop's system values
 * on each call.
 */
#include "platform/win/DialogUnits.h"

#include <algorithm>
#include <mutex>

#include "platform/win/ControlTypes.h"
#include "platform/win/Desktop.h"

// The character cell size along one axis; never below one pixel.
LONG DialogUnits::cell(LONG index)
{
    std::lock_guard<std::recursive_mutex> guard(Desktop::instance().lock());
    // The minimum of 1 also keeps toUnitsX() and toUnitsY() from dividing by zero.
    return std::max<LONG>(Desktop::instance().sysValue(index), 1);
}

LONG DialogUnits::toPixelsX(LONG units)
{
    // With a cell 6 pixels wide, 5 units give 5 * 6 / 4 = 7 pixels, and 7 pixels convert back to 4
    // units, as division drops the fraction.
    return units * cell(SV_CXDLGCHAR) / 4;
}

LONG DialogUnits::toPixelsY(LONG units)
{
    return units * cell(SV_CYDLGCHAR) / 8;
}

LONG DialogUnits::toUnitsX(LONG pixels)
{
    return pixels * 4 / cell(SV_CXDLGCHAR);
}

LONG DialogUnits::toUnitsY(LONG pixels)
{
    return pixels * 8 / cell(SV_CYDLGCHAR);
}
