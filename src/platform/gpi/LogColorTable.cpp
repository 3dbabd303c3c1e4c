/*
 * Translates logical colours to RGB in one of two modes. In index mode a colour selects an entry
 * of a table that starts with the sixteen defaults; in RGB mode the colour is itself the value. A
 * successful table load switches back to index mode, while useRgb keeps the entries for later.
 */
#include "platform/gpi/LogColorTable.h"

#include "platform/gpi/GpiTypes.h"

LogColorTable::LogColorTable()
{
    reset();
}

void LogColorTable::reset()
{
    rgbMode_ = false;
    entries_.clear();
    for (LONG index = CLR_BACKGROUND; index <= CLR_PALEGRAY; ++index)
        entries_.push_back(gpiColorToRgb(index));
}

void LogColorTable::useRgb()
{
    rgbMode_ = true;
}

bool LogColorTable::setConsecutive(LONG start, LONG count, const LONG* table)
{
    // START may equal the table size, which appends. Comparing COUNT with the room left avoids
    // overflow in START + COUNT, and with these checks no setEntry below can fail.
    if (start < 0 || count < 0 || (count > 0 && !table) || start > static_cast<LONG>(entries_.size()) ||
        count > MAX_ENTRIES - start)
        return false;
    for (LONG i = 0; i < count; ++i)
        setEntry(start + i, table[i]);
    rgbMode_ = false;
    return true;
}

bool LogColorTable::setPairs(LONG count, const LONG* pairs)
{
    if (count < 0 || count % 2 != 0 || (count > 0 && !pairs))
        return false;
    // Pairs are applied one by one, so the copy undoes the earlier ones when a later pair is bad.
    // The mode changes only on success.
    std::vector<ULONG> saved = entries_;
    for (LONG i = 0; i < count; i += 2) {
        if (!setEntry(pairs[i], pairs[i + 1])) {
            entries_ = std::move(saved);
            return false;
        }
    }
    rgbMode_ = false;
    return true;
}

bool LogColorTable::setEntry(LONG index, LONG rgb)
{
    if (index < 0 || index > static_cast<LONG>(entries_.size()) || index >= MAX_ENTRIES)
        return false;
    ULONG value = static_cast<ULONG>(rgb) & 0xFFFFFF;
    // The table grows without gaps: with 16 entries, index 16 appends and index 17 is refused.
    if (index == static_cast<LONG>(entries_.size()))
        entries_.push_back(value);
    else
        entries_[index] = value;
    return true;
}

bool LogColorTable::valid(LONG colour) const
{
    if (colour == CLR_DEFAULT || colour == CLR_WHITE || colour == CLR_BLACK)
        return true;
    if (rgbMode_)
        return colour >= 0 && colour <= 0xFFFFFF;
    return colour >= 0 && colour < static_cast<LONG>(entries_.size());
}

ULONG LogColorTable::toRgb(LONG colour, Role role) const
{
    if (colour == CLR_WHITE)
        return 0xFFFFFF;
    if (colour == CLR_BLACK)
        return 0x000000;
    if (colour == CLR_DEFAULT) {
        LONG index = role == Role::Foreground ? CLR_NEUTRAL : CLR_BACKGROUND;
        // The table never shrinks below the sixteen defaults, so both indexes are in range without
        // a check.
        return rgbMode_ ? gpiColorToRgb(index) : entries_[index];
    }
    if (rgbMode_)
        return static_cast<ULONG>(colour) & 0xFFFFFF;
    return colour >= 0 && colour < static_cast<LONG>(entries_.size()) ? entries_[colour] : 0x000000;
}
