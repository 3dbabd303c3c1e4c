// Pels, lines, boxes, erasing and filling.
#include "platform/gpi/GpiApi.h"
#include "platform/gpi/GpiObjects.h"
#include "platform/base/CallEntry.h"

// Only the stored position changes; no drawing call is made.
BOOL GpiMove(HPS hps, const POINTL* point)
{
    if (platformCallFails("GpiMove"))
        return FALSE;
    // The raw pointer comes from an object this thread's findFast remembers. It stays valid until
    // the thread's next findFast for a presentation space, even if the handle is removed
    // meanwhile, so it must not be kept after the call.
    PresentationSpace* ps = GpiObjects::presentationSpaces().findFast(hps);
    if (!ps || !point)
        return FALSE;
    ps->withAttributes([&](DrawingAttributes& a) { a.setPosition(*point); });
    return TRUE;
}

BOOL GpiQueryCurrentPosition(HPS hps, POINTL* point)
{
    if (platformCallFails("GpiQueryCurrentPosition"))
        return FALSE;
    PresentationSpace* ps = GpiObjects::presentationSpaces().findFast(hps);
    // On failure the caller's point is left unwritten.
    if (!ps || !point)
        return FALSE;
    *point = ps->withAttributes([](DrawingAttributes& a) { return a.position(); });
    return TRUE;
}

LONG GpiSetPel(HPS hps, const POINTL* point)
{
    if (platformCallFails("GpiSetPel"))
        return GPI_ERROR;
    PresentationSpace* ps = GpiObjects::presentationSpaces().findFast(hps);
    return ps && point ? ps->setPel(*point) : GPI_ERROR;
}

namespace {

// Shared body of the two column calls. CALL is the public name, so the failure check sees the
// entry point that was really used.
LONG setPelColumn(const char* call, HPS hps, LONG x, LONG bottom, const BYTE* rowFlags, LONG count)
{
    // Both checks come before the lookup, so a refused batch draws none of its pels.
    if (platformCallFails(call) || platformCallsMayFail())
        return GPI_ERROR;
    PresentationSpace* ps = GpiObjects::presentationSpaces().findFast(hps);
    // A null array is accepted only with a count of 0; a count of 3 with null flags gives
    // GPI_ERROR, as does a negative count.
    if (!ps || count < 0 || (!rowFlags && count > 0))
        return GPI_ERROR;
    return ps->setPelColumn(x, bottom, rowFlags, count);
}

} // namespace

// The column starts at row 0, so HEIGHT is also the number of flags read.
LONG GpiSetPelColumn(HPS hps, LONG x, const BYTE* rowFlags, LONG height)
{
    return setPelColumn("GpiSetPelColumn", hps, x, 0, rowFlags, height);
}

LONG GpiSetPelColumnSpan(HPS hps, LONG x, LONG bottom, const BYTE* rowFlags, LONG count)
{
    return setPelColumn("GpiSetPelColumnSpan", hps, x, bottom, rowFlags, count);
}

LONG GpiSetPelSpans(HPS hps, const PELSPAN* spans, LONG count)
{
    if (platformCallFails("GpiSetPelSpans") || platformCallsMayFail())
        return GPI_ERROR;
    PresentationSpace* ps = GpiObjects::presentationSpaces().findFast(hps);
    if (!ps || count < 0 || (!spans && count > 0))
        return GPI_ERROR;
    return ps->setPelSpans(spans, count);
}

LONG GpiQueryPel(HPS hps, const POINTL* point)
{
    if (platformCallFails("GpiQueryPel"))
        return CLR_ERROR;
    PresentationSpace* ps = GpiObjects::presentationSpaces().findFast(hps);
    // Failure is CLR_ERROR (-255), not GPI_ERROR, because 0 is also the colour CLR_BACKGROUND.
    return ps && point ? ps->queryPel(*point) : CLR_ERROR;
}

LONG GpiLine(HPS hps, const POINTL* end)
{
    if (platformCallFails("GpiLine"))
        return GPI_ERROR;
    PresentationSpace* ps = GpiObjects::presentationSpaces().findFast(hps);
    return ps && end ? ps->line(*end) : GPI_ERROR;
}

LONG GpiBox(HPS hps, LONG control, const POINTL* corner, LONG hRound, LONG vRound)
{
    if (platformCallFails("GpiBox"))
        return GPI_ERROR;
    PresentationSpace* ps = GpiObjects::presentationSpaces().findFast(hps);
    return ps && corner ? ps->box(control, *corner) : GPI_ERROR;
}

BOOL GpiErase(HPS hps)
{
    if (platformCallFails("GpiErase"))
        return FALSE;
    PresentationSpace* ps = GpiObjects::presentationSpaces().findFast(hps);
    return ps && ps->erase() ? TRUE : FALSE;
}

// Makes no platformCallFails check, so it fails only on an unknown handle, a null rectangle or a
// failed fill.
BOOL gpiFillRect(HPS hps, const RECTL* rect, LONG colour)
{
    PresentationSpace* ps = GpiObjects::presentationSpaces().findFast(hps);
    return ps && rect && ps->fillRect(*rect, colour) ? TRUE : FALSE;
}
