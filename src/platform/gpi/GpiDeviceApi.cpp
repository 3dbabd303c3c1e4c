// Device contexts and presentation spaces.
#include "platform/gpi/GpiApi.h"
#include "platform/gpi/GpiObjects.h"
#include "platform/gpi/Surface.h"
#include "platform/base/CallEntry.h"

namespace {

// Value of one device capability; every device answers for the display.
LONG capability(LONG index)
{
    // The number of formats counts pairs, so a caller that wants them all from
    // GpiQueryDeviceBitmapFormats needs room for twice as many LONGs. Every other index answers 0.
    if (index == CAPS_BITMAP_FORMATS)
        return static_cast<LONG>(DisplayFormats::get().size());
    return 0;
}

} // namespace

HDC DevOpenDC(HAB hab, LONG type, PCSZ token, LONG count, PVOID openData, HDC compatible)
{
    if (platformCallFails("DevOpenDC"))
        return NULLHANDLE;
    // Only memory contexts can be opened here. Contexts that draw on a surface come from
    // gpiOpenSurfaceDC.
    if (type != OD_MEMORY)
        return NULLHANDLE;
    auto dc = GpiObjects::deviceContexts().create(DeviceContext::Kind::Memory, nullptr);
    return dc ? dc->handle() : NULLHANDLE;
}

LONG DevCloseDC(HDC hdc)
{
    if (platformCallFails("DevCloseDC"))
        return DEV_ERROR;
    // The handle leaves the table before the context is closed, so no later lookup can find a
    // closing context. The returned reference keeps the object alive for close().
    auto dc = GpiObjects::deviceContexts().remove(hdc);
    if (!dc)
        return DEV_ERROR;
    dc->close();
    return DEV_OK;
}

BOOL DevQueryCaps(HDC hdc, LONG start, LONG count, LONG* out)
{
    if (platformCallFails("DevQueryCaps"))
        return FALSE;
    // A null OUT is allowed when COUNT is zero; the call then only checks the handle and START.
    if (!GpiObjects::deviceContexts().find(hdc) || start < 0 || count < 0 || (count > 0 && !out))
        return FALSE;
    // Slot 0 answers for START itself: START 38 with COUNT 2 gives 0, then the number of bitmap
    // formats.
    for (LONG i = 0; i < count; ++i)
        out[i] = capability(start + i);
    return TRUE;
}

HDC gpiOpenSurfaceDC(std::shared_ptr<Surface> surface)
{
    if (!surface)
        return NULLHANDLE;
    auto dc = GpiObjects::deviceContexts().create(DeviceContext::Kind::Surface, std::move(surface));
    return dc ? dc->handle() : NULLHANDLE;
}

HPS GpiCreatePS(HAB hab, HDC hdc, SIZEL* size, ULONG options)
{
    if (platformCallFails("GpiCreatePS"))
        return NULLHANDLE;
    std::shared_ptr<DeviceContext> dc;
    // HDC is ignored unless GPIA_ASSOC is set. It is looked up before the space is created, so an
    // unknown context fails without leaving an unused space in the table.
    if (options & GPIA_ASSOC) {
        dc = GpiObjects::deviceContexts().find(hdc);
        if (!dc)
            return NULLHANDLE;
    }
    auto ps = GpiObjects::presentationSpaces().create();
    if (!ps)
        return NULLHANDLE;
    if (dc)
        ps->associate(dc);
    return ps->handle();
}

BOOL GpiDestroyPS(HPS hps)
{
    if (platformCallFails("GpiDestroyPS"))
        return FALSE;
    // Same order as in DevCloseDC: first unreachable by handle, then released through the returned
    // reference.
    auto ps = GpiObjects::presentationSpaces().remove(hps);
    if (!ps)
        return FALSE;
    ps->release();
    return TRUE;
}

BOOL GpiAssociate(HPS hps, HDC hdc)
{
    if (platformCallFails("GpiAssociate"))
        return FALSE;
    auto ps = GpiObjects::presentationSpaces().find(hps);
    if (!ps)
        return FALSE;
    std::shared_ptr<DeviceContext> dc;
    // NULLHANDLE reaches associate as an empty pointer, whereas an unknown handle fails here and
    // leaves the existing association as it was.
    if (hdc != NULLHANDLE) {
        dc = GpiObjects::deviceContexts().find(hdc);
        if (!dc)
            return FALSE;
    }
    return ps->associate(std::move(dc)) ? TRUE : FALSE;
}

BOOL GpiQueryDeviceBitmapFormats(HPS hps, LONG count, LONG* out)
{
    if (platformCallFails("GpiQueryDeviceBitmapFormats"))
        return FALSE;
    if (!GpiObjects::presentationSpaces().find(hps) || count < 0 || (count > 0 && !out))
        return FALSE;
    std::vector<DisplayFormats::Format> formats = DisplayFormats::get();
    // Flattens the pairs: slots 0 and 1 take the first format's two values, slots 2 and 3 the
    // second's. The loop stops when the formats run out, so with one format and COUNT 4 the last
    // two slots keep their old contents.
    for (LONG i = 0; i < count && static_cast<size_t>(i / 2) < formats.size(); ++i)
        out[i] = i % 2 == 0 ? formats[i / 2].first : formats[i / 2].second;
    return TRUE;
}

LONG gpiLiveObjects()
{
    return GpiObjects::live();
}
