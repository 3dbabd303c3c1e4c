// Colours, mix modes, logical colour tables and line bundles.
#include "platform/gpi/GpiApi.h"
#include "platform/gpi/GpiObjects.h"
#include "platform/base/CallEntry.h"

namespace {

// Runs F on the attributes of HPS; FAILED when the handle is unknown.
template <class F, class R>
R withAttributes(HPS hps, R failed, F f)
{
    PresentationSpace* ps = GpiObjects::presentationSpaces().findFast(hps);
    // F never runs for an unknown handle, so the caller's error value is the only result.
    if (!ps)
        return failed;
    return ps->withAttributes(f);
}

BOOL asBool(bool value)
{
    return value ? TRUE : FALSE;
}

} // namespace

BOOL GpiSetColor(HPS hps, LONG colour)
{
    // Tested before the handle is looked up, so an injected failure leaves the attributes
    // untouched.
    if (platformCallFails("GpiSetColor"))
        return FALSE;
    // FALSE covers both an unknown handle and a colour the current table rejects; the old colour
    // stays in either case.
    return withAttributes(hps, FALSE, [&](DrawingAttributes& a) { return asBool(a.setColor(colour)); });
}

LONG GpiQueryColor(HPS hps)
{
    if (platformCallFails("GpiQueryColor"))
        return CLR_ERROR;
    // Gives the colour as it was set, not translated to RGB through the colour table.
    return withAttributes(hps, CLR_ERROR, [](DrawingAttributes& a) { return a.color(); });
}

BOOL GpiSetBackColor(HPS hps, LONG colour)
{
    if (platformCallFails("GpiSetBackColor"))
        return FALSE;
    // The colour lands in the line bundle, so GpiQueryAttrs reports it too.
    return withAttributes(hps, FALSE, [&](DrawingAttributes& a) { return asBool(a.setBackColor(colour)); });
}

LONG GpiQueryBackColor(HPS hps)
{
    if (platformCallFails("GpiQueryBackColor"))
        return CLR_ERROR;
    return withAttributes(hps, CLR_ERROR, [](DrawingAttributes& a) { return a.backColor(); });
}

BOOL GpiSetMix(HPS hps, LONG mix)
{
    if (platformCallFails("GpiSetMix"))
        return FALSE;
    return withAttributes(hps, FALSE, [&](DrawingAttributes& a) { return asBool(a.setMix(mix)); });
}

LONG GpiQueryMix(HPS hps)
{
    if (platformCallFails("GpiQueryMix"))
        return FM_ERROR;
    // A space whose mix was never set reports FM_DEFAULT, not the mode it stands for.
    return withAttributes(hps, FM_ERROR, [](DrawingAttributes& a) { return a.mix(); });
}

BOOL GpiCreateLogColorTable(HPS hps, ULONG options, LONG format, LONG start, LONG count, LONG* table)
{
    if (platformCallFails("GpiCreateLogColorTable"))
        return FALSE;
    // Reset and new entries are applied in one step, and a refused table leaves the old one in
    // place.
    return withAttributes(hps, FALSE, [&](DrawingAttributes& a) {
        return asBool(a.createLogColorTable(options, format, start, count, table));
    });
}

BOOL GpiSetAttrs(HPS hps, LONG primType, ULONG attrMask, ULONG defMask, const void* bundle)
{
    if (platformCallFails("GpiSetAttrs"))
        return FALSE;
    // The type must be settled before the cast below, since it decides which structure BUNDLE
    // points to.
    if (primType != PRIM_LINE)
        return FALSE;
    return withAttributes(hps, FALSE, [&](DrawingAttributes& a) {
        return asBool(a.setLineBundle(attrMask, defMask, static_cast<const LINEBUNDLE*>(bundle)));
    });
}

LONG GpiQueryAttrs(HPS hps, LONG primType, ULONG attrMask, void* bundle)
{
    if (platformCallFails("GpiQueryAttrs"))
        return GPI_ALTERROR;
    // Here the check also protects the caller's memory: LINEBUNDLE fields are written through
    // BUNDLE.
    if (primType != PRIM_LINE)
        return GPI_ALTERROR;
    // Zero is a success, meaning all requested attributes are at their defaults. GPI_ALTERROR
    // stands for an unknown handle, a null bundle or an unknown mask bit.
    return withAttributes(hps, GPI_ALTERROR, [&](DrawingAttributes& a) {
        return a.queryLineBundle(attrMask, static_cast<LINEBUNDLE*>(bundle));
    });
}
