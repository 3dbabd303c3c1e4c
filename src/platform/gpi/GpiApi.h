// The graphics calls: device contexts, presentation spaces, bitmaps,
// attributes, drawing and bit-block transfer. Every call reports failure by
// its error value and never throws.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/base/BaseTypes.h"
#include "platform/gpi/DisplayFormats.h"
#include "platform/gpi/GpiTypes.h"

class Surface;

// Device contexts. Only memory device contexts can be opened.
HDC DevOpenDC(HAB hab, LONG type, PCSZ token, LONG count, PVOID openData, HDC compatible);
LONG DevCloseDC(HDC hdc);
BOOL DevQueryCaps(HDC hdc, LONG start, LONG count, LONG* out);

// Presentation spaces.
HPS GpiCreatePS(HAB hab, HDC hdc, SIZEL* size, ULONG options);
BOOL GpiDestroyPS(HPS hps);
BOOL GpiAssociate(HPS hps, HDC hdc);
BOOL GpiQueryDeviceBitmapFormats(HPS hps, LONG count, LONG* out);

// Bitmaps.
HBITMAP GpiCreateBitmap(HPS hps, const BITMAPINFOHEADER2* header, ULONG options, const BYTE* initData,
                        const BITMAPINFO2* info);
BOOL GpiDeleteBitmap(HBITMAP hbm);
HBITMAP GpiSetBitmap(HPS hps, HBITMAP hbm);
BOOL GpiQueryBitmapInfoHeader(HBITMAP hbm, BITMAPINFOHEADER2* header);
LONG GpiQueryBitmapBits(HPS hps, LONG scanStart, LONG scans, BYTE* buffer, BITMAPINFO2* info);
LONG GpiSetBitmapBits(HPS hps, LONG scanStart, LONG scans, const BYTE* buffer, const BITMAPINFO2* info);

// Attributes.
BOOL GpiSetColor(HPS hps, LONG colour);
LONG GpiQueryColor(HPS hps);
BOOL GpiSetBackColor(HPS hps, LONG colour);
LONG GpiQueryBackColor(HPS hps);
BOOL GpiSetMix(HPS hps, LONG mix);
LONG GpiQueryMix(HPS hps);
BOOL GpiCreateLogColorTable(HPS hps, ULONG options, LONG format, LONG start, LONG count, LONG* table);
BOOL GpiSetAttrs(HPS hps, LONG primType, ULONG attrMask, ULONG defMask, const void* bundle);
LONG GpiQueryAttrs(HPS hps, LONG primType, ULONG attrMask, void* bundle);

// Drawing.
LONG GpiSetPel(HPS hps, const POINTL* point);
// Sets pel (X, y) for every row y in [0, HEIGHT) whose byte in ROWFLAGS is
// not zero, with the colour, mix and clipping of GpiSetPel, under one lock.
// Fails (GPI_ERROR, nothing drawn) where GpiSetPel would, and while any
// call failure is armed, so that its caller falls back to one GpiSetPel a
// pel and every armed failure shows as it would there.
LONG GpiSetPelColumn(HPS hps, LONG x, const BYTE* rowFlags, LONG height);
// GpiSetPelColumn for the rows BOTTOM to BOTTOM + COUNT - 1 alone: pel
// (X, BOTTOM + i) for every i in [0, COUNT) whose byte in ROWFLAGS is not
// zero. A caller that knows the rows its column occupies passes only
// those, and the rows outside them are never read.
LONG GpiSetPelColumnSpan(HPS hps, LONG x, LONG bottom, const BYTE* rowFlags, LONG count);
// Draws COUNT spans in order under one lock: for each, its colour as
// GpiSetColor would set it (an invalid one is ignored), then its pels as
// GpiSetPel would set them one by one. The current position stays. Fails
// (GPI_ERROR, nothing drawn) where GpiSetPel would, and while any call
// failure is armed, so that its caller falls back to one call a colour,
// pel or line and every armed failure shows as it would there.
LONG GpiSetPelSpans(HPS hps, const PELSPAN* spans, LONG count);
LONG GpiQueryPel(HPS hps, const POINTL* point);
BOOL GpiMove(HPS hps, const POINTL* point);
BOOL GpiQueryCurrentPosition(HPS hps, POINTL* point);
LONG GpiLine(HPS hps, const POINTL* end);
LONG GpiBox(HPS hps, LONG control, const POINTL* corner, LONG hRound, LONG vRound);
BOOL GpiErase(HPS hps);

// Bit-block transfer from a presentation space or a bitmap.
LONG GpiBitBlt(HPS target, HPS source, LONG count, const POINTL* points, LONG rop, ULONG options);
LONG GpiWCBitBlt(HPS target, HBITMAP source, LONG count, const POINTL* points, LONG rop, ULONG options);

// Services for the window layer (no fault injection of their own).

// Opens a device context whose presentation spaces draw on SURFACE, in its
// coordinates (origin lower left), clipped to it. DevCloseDC closes it.
HDC gpiOpenSurfaceDC(std::shared_ptr<Surface> surface);
// Draws SOURCE (nullptr: all) of BITMAP with its lower left at DEST
// (nullptr: the origin). A 1-bit bitmap shows 1-bits in FOREGROUND and
// 0-bits in BACKGROUND (swapped by DBM_INVERT); colour bitmaps are copied.
BOOL gpiDrawBitmap(HPS target, HBITMAP bitmap, const RECTL* source, const POINTL* dest, LONG foreground,
                   LONG background, ULONG flags);
// Fills RECT with COLOUR, overpainting.
BOOL gpiFillRect(HPS hps, const RECTL* rect, LONG colour);

// Read access for tests and the test driver.

// Value gpiBitmapPel gives for an unknown bitmap or a pel outside it.
constexpr ULONG GPI_NO_PEL = 0xFFFFFFFF;

bool gpiBitmapSize(HBITMAP hbm, LONG* cx, LONG* cy, LONG* planes, LONG* bitCount);
// Raw pel value: the bit of a 1-bit bitmap, the palette index of a 4- or
// 8-bit bitmap, 0xRRGGBB otherwise.
ULONG gpiBitmapPel(HBITMAP hbm, LONG x, LONG y);
// Bytes that hold the pels of a bitmap; 0 for an unknown bitmap.
std::uint64_t gpiBitmapStorageBytes(HBITMAP hbm);
HBITMAP gpiSelectedBitmap(HPS hps);
// Number of live device contexts, presentation spaces and bitmaps.
LONG gpiLiveObjects();
