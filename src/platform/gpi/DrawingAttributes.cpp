/*
 * Validates and stores drawing attributes, leaving the old ones in place when a request is
 * refused. Single setters check and then assign; compound changes are built on a copy that
 * replaces the original only once it is accepted. The line bundle is the one store for the current
 * colours and mix, so setColor and setLineBundle change the same field. Whether a colour is valid
 * is asked of the current logical colour table.
 */
#include "platform/gpi/DrawingAttributes.h"

LINEBUNDLE DrawingAttributes::defaultLineBundle()
{
    LINEBUNDLE bundle{};
    bundle.lColor = CLR_DEFAULT;
    bundle.lBackColor = CLR_DEFAULT;
    bundle.usMixMode = FM_DEFAULT;
    bundle.usBackMixMode = BM_DEFAULT;
    bundle.fxWidth = LINEWIDTH_NORMAL;
    bundle.lGeomWidth = 0;
    bundle.usType = LINETYPE_DEFAULT;
    bundle.usEnd = LINEEND_DEFAULT;
    bundle.usJoin = LINEJOIN_DEFAULT;
    return bundle;
}

DrawingAttributes::DrawingAttributes() : line_(defaultLineBundle()) {}

bool DrawingAttributes::setColor(LONG colour)
{
    if (!colours_.valid(colour))
        return false;
    line_.lColor = colour;
    return true;
}

bool DrawingAttributes::setBackColor(LONG colour)
{
    if (!colours_.valid(colour))
        return false;
    line_.lBackColor = colour;
    return true;
}

bool DrawingAttributes::setMix(LONG mix)
{
    if (!validMix(mix))
        return false;
    // Checked before narrowing: 0x10000 plus a valid mix would otherwise be cut to that mix and
    // accepted.
    line_.usMixMode = static_cast<USHORT>(mix);
    return true;
}

// LCOL_RESET restores the default table first; then LCOLF_RGB switches to
// RGB mode and the table formats set index entries.
bool DrawingAttributes::createLogColorTable(ULONG options, LONG format, LONG start, LONG count, const LONG* table)
{
    // Works on a copy so that a reset followed by an unknown format or a rejected table leaves the
    // old table in force.
    LogColorTable changed = colours_;
    if (options & LCOL_RESET)
        changed.reset();
    bool ok = false;
    if (format == LCOLF_RGB) {
        changed.useRgb();
        ok = true;
    } else if (format == LCOLF_CONSECRGB) {
        ok = changed.setConsecutive(start, count, table);
    } else if (format == LCOLF_INDRGB) {
        ok = changed.setPairs(count, table);
    }
    if (ok)
        colours_ = std::move(changed);
    return ok;
}

bool DrawingAttributes::setLineBundle(ULONG attrMask, ULONG defMask, const LINEBUNDLE* bundle)
{
    // An unknown bit in either mask fails the whole call instead of being ignored.
    if ((attrMask | defMask) & ~LINE_ATTRIBUTES)
        return false;
    // A null bundle is allowed when only defaults are asked for.
    if (attrMask != 0 && !bundle)
        return false;
    LINEBUNDLE changed = line_;
    if (attrMask != 0)
        copyAttributes(attrMask, *bundle, changed);
    // Defaults are copied last, so an attribute named in both masks ends up at its default.
    copyAttributes(defMask, defaultLineBundle(), changed);
    // Only colours and mixes are checked; widths, line type, end and join are stored as given.
    if (!colours_.valid(changed.lColor) || !colours_.valid(changed.lBackColor) || !validMix(changed.usMixMode) ||
        !validBackMix(changed.usBackMixMode))
        return false;
    line_ = changed;
    return true;
}

LONG DrawingAttributes::queryLineBundle(ULONG attrMask, LINEBUNDLE* bundle) const
{
    if ((attrMask & ~LINE_ATTRIBUTES) || !bundle)
        return GPI_ALTERROR;
    // Fields that were not asked for keep what the caller had in them.
    copyAttributes(attrMask, line_, *bundle);
    // The mask trims the result to what was asked: with colour and mix both changed and only
    // LBB_COLOR requested, the result is LBB_COLOR. Zero means that everything requested is at its
    // default.
    return static_cast<LONG>(nonDefault(line_) & attrMask);
}

bool DrawingAttributes::validMix(LONG mix)
{
    switch (mix) {
    case FM_DEFAULT:
    case FM_OR:
    case FM_OVERPAINT:
    case FM_XOR:
    case FM_LEAVEALONE:
    case FM_AND:
    case FM_INVERT:
        return true;
    default:
        return false;
    }
}

// Narrower than validMix: the background has no AND or INVERT case.
bool DrawingAttributes::validBackMix(LONG mix)
{
    switch (mix) {
    case BM_DEFAULT:
    case BM_OR:
    case BM_OVERPAINT:
    case BM_XOR:
    case BM_LEAVEALONE:
        return true;
    default:
        return false;
    }
}

ULONG DrawingAttributes::nonDefault(const LINEBUNDLE& bundle)
{
    // Compares values, so an attribute explicitly set to its default value still counts as
    // default.
    const LINEBUNDLE d = defaultLineBundle();
    ULONG mask = 0;
    mask |= bundle.lColor != d.lColor ? LBB_COLOR : 0;
    mask |= bundle.lBackColor != d.lBackColor ? LBB_BACK_COLOR : 0;
    mask |= bundle.usMixMode != d.usMixMode ? LBB_MIX_MODE : 0;
    mask |= bundle.usBackMixMode != d.usBackMixMode ? LBB_BACK_MIX_MODE : 0;
    mask |= bundle.fxWidth != d.fxWidth ? LBB_WIDTH : 0;
    mask |= bundle.lGeomWidth != d.lGeomWidth ? LBB_GEOM_WIDTH : 0;
    mask |= bundle.usType != d.usType ? LBB_TYPE : 0;
    mask |= bundle.usEnd != d.usEnd ? LBB_END : 0;
    mask |= bundle.usJoin != d.usJoin ? LBB_JOIN : 0;
    return mask;
}

// Fields outside MASK stay untouched in TO, which lets setLineBundle layer given values and then
// defaults over the current bundle.
void DrawingAttributes::copyAttributes(ULONG mask, const LINEBUNDLE& from, LINEBUNDLE& to)
{
    if (mask & LBB_COLOR)
        to.lColor = from.lColor;
    if (mask & LBB_BACK_COLOR)
        to.lBackColor = from.lBackColor;
    if (mask & LBB_MIX_MODE)
        to.usMixMode = from.usMixMode;
    if (mask & LBB_BACK_MIX_MODE)
        to.usBackMixMode = from.usBackMixMode;
    if (mask & LBB_WIDTH)
        to.fxWidth = from.fxWidth;
    if (mask & LBB_GEOM_WIDTH)
        to.lGeomWidth = from.lGeomWidth;
    if (mask & LBB_TYPE)
        to.usType = from.usType;
    if (mask & LBB_END)
        to.usEnd = from.usEnd;
    if (mask & LBB_JOIN)
        to.usJoin = from.usJoin;
}
