// The attributes of a presentation space: logical colour table, line
// bundle (whose colour and mix are also the current colour and mix used
// for pels and boxes) and current position. Not synchronised: the
// presentation space locks it.
#pragma once

#include "platform/base/BaseTypes.h"
#include "platform/gpi/GpiTypes.h"
#include "platform/gpi/LogColorTable.h"

class DrawingAttributes {
public:
    static constexpr ULONG LINE_ATTRIBUTES = LBB_COLOR | LBB_BACK_COLOR | LBB_MIX_MODE | LBB_BACK_MIX_MODE |
                                             LBB_WIDTH | LBB_GEOM_WIDTH | LBB_TYPE | LBB_END | LBB_JOIN;

    static LINEBUNDLE defaultLineBundle();

    DrawingAttributes();

    bool setColor(LONG colour);
    LONG color() const { return line_.lColor; }
    bool setBackColor(LONG colour);
    LONG backColor() const { return line_.lBackColor; }
    bool setMix(LONG mix);
    LONG mix() const { return line_.usMixMode; }

    bool createLogColorTable(ULONG options, LONG format, LONG start, LONG count, const LONG* table);
    const LogColorTable& colours() const { return colours_; }
    ULONG colorRgb() const { return colours_.toRgb(line_.lColor, LogColorTable::Role::Foreground); }
    ULONG backColorRgb() const { return colours_.toRgb(line_.lBackColor, LogColorTable::Role::Background); }

    // Takes the attributes in ATTRMASK from BUNDLE and resets those in
    // DEFMASK; changes nothing when a value is invalid.
    bool setLineBundle(ULONG attrMask, ULONG defMask, const LINEBUNDLE* bundle);
    // Copies the attributes in ATTRMASK into BUNDLE; returns those of them
    // that are not default, or GPI_ALTERROR.
    LONG queryLineBundle(ULONG attrMask, LINEBUNDLE* bundle) const;

    POINTL position() const { return position_; }
    void setPosition(POINTL position) { position_ = position; }

private:
    static bool validMix(LONG mix);
    static bool validBackMix(LONG mix);
    static ULONG nonDefault(const LINEBUNDLE& bundle);
    static void copyAttributes(ULONG mask, const LINEBUNDLE& from, LINEBUNDLE& to);

    LogColorTable colours_;
    LINEBUNDLE line_;
    POINTL position_{0, 0};
};
