/*
 * Holds one shared handle table per kind of graphics object, each built on first use with its own
 * base, and sums their separately locked counts of live objects.
 */
#include "platform/gpi/GpiObjects.h"

GpiHandleTable<DeviceContext>& GpiObjects::deviceContexts()
{
    static GpiHandleTable<DeviceContext> table(DC_BASE);
    return table;
}

GpiHandleTable<PresentationSpace>& GpiObjects::presentationSpaces()
{
    static GpiHandleTable<PresentationSpace> table(PS_BASE);
    return table;
}

GpiHandleTable<Bitmap>& GpiObjects::bitmaps()
{
    static GpiHandleTable<Bitmap> table(BITMAP_BASE);
    return table;
}

LONG GpiObjects::live()
{
    return deviceContexts().live() + presentationSpaces().live() + bitmaps().live();
}
