// The logical colour table of a presentation space: in index mode colours
// are indexes into a table (the 16 default colours unless changed), in RGB
// mode they are 0xRRGGBB values. CLR_WHITE, CLR_BLACK and CLR_DEFAULT mean
// the same in both modes.
#pragma once

#include <vector>

#include "platform/base/BaseTypes.h"

class LogColorTable {
public:
    // Which default CLR_DEFAULT stands for.
    enum class Role { Foreground, Background };

    static constexpr LONG MAX_ENTRIES = 256;

    LogColorTable();

    void reset();
    void useRgb();
    bool rgbMode() const { return rgbMode_; }
    // Sets entries START.. from TABLE (0xRRGGBB each); the table may grow
    // by appending, up to MAX_ENTRIES.
    bool setConsecutive(LONG start, LONG count, const LONG* table);
    // Sets entries from COUNT values forming (index, 0xRRGGBB) pairs.
    bool setPairs(LONG count, const LONG* pairs);

    bool valid(LONG colour) const;
    // RGB of a valid colour.
    ULONG toRgb(LONG colour, Role role) const;

private:
    bool setEntry(LONG index, LONG rgb);

    bool rgbMode_ = false;
    std::vector<ULONG> entries_;
};
