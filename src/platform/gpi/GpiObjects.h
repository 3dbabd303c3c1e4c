// The handle tables of all graphics objects. Each kind has its own handle
// range, above the range of window handles.
#pragma once

#include "platform/gpi/Bitmap.h"
#include "platform/gpi/DeviceContext.h"
#include "platform/gpi/GpiHandleTable.h"
#include "platform/gpi/PresentationSpace.h"

class GpiObjects {
public:
    static constexpr ULONG DC_BASE = 0x20000000;
    static constexpr ULONG PS_BASE = 0x21000000;
    static constexpr ULONG BITMAP_BASE = 0x22000000;

    static GpiHandleTable<DeviceContext>& deviceContexts();
    static GpiHandleTable<PresentationSpace>& presentationSpaces();
    static GpiHandleTable<Bitmap>& bitmaps();
    static LONG live();
};
