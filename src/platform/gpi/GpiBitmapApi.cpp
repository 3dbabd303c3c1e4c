// Bitmaps: creation, selection, headers and bits.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/dos/MachineMemory.h"
#include "platform/gpi/GpiApi.h"
#include "platform/gpi/GpiObjects.h"
#include "platform/gpi/ScanLineFormat.h"
#include "platform/base/CallEntry.h"

namespace {

// The first sixteen bytes of the header hold cbFix, cx, cy, cPlanes and cBitCount. A caller's
// cbFix must cover at least these, since the calls below read or fill them.
constexpr ULONG MIN_HEADER = offsetof(BITMAPINFOHEADER2, ulCompression);

// A bitmap may take what the machine has; whether it gets it is up to the
// allocation.
bool acceptableSize(ULONG cx, ULONG cy, LONG bitCount)
{
    // Sides are later cast to LONG, where anything above INT32_MAX would turn negative. The side
    // checks come first, so storageBytes is not asked about a zero or oversized side.
    constexpr ULONG largestSide = INT32_MAX;
    return cx > 0 && cy > 0 && cx <= largestSide && cy <= largestSide &&
           PelBuffer::storageBytes(cx, cy, bitCount) <= MachineMemory::physicalBytes();
}

// Fills the bitmap from INITDATA laid out as INFO says.
bool initialise(Bitmap& bitmap, const BYTE* initData, const BITMAPINFO2* info)
{
    // INFO is validated before readRows uses it to interpret INITDATA. INITDATA carries no length,
    // so the caller must supply data for every row of the bitmap.
    if (!initData || !ScanLineFormat::validInfo(info))
        return false;
    PelAccess pels = bitmap.lock();
    ScanLineFormat::readRows(initData, *info, *pels, 0, bitmap.height());
    return true;
}

// Fields not assigned here, such as the resolutions and cclrImportant, stay zero because the
// record is value-initialised.
BITMAPINFOHEADER2 headerOf(const Bitmap& bitmap)
{
    BITMAPINFOHEADER2 header{};
    header.cbFix = sizeof(BITMAPINFOHEADER2);
    header.cx = static_cast<ULONG>(bitmap.width());
    header.cy = static_cast<ULONG>(bitmap.height());
    header.cPlanes = 1;
    header.cBitCount = static_cast<USHORT>(bitmap.bitCount());
    header.ulCompression = BCA_UNCOMP;
    ScanLineFormat format(bitmap.bitCount());
    // The product is formed in 64 bits and then capped, because cbImage has only 32. Rows of 65536
    // bytes times 65536 rows give 4294967296, which is reported as 4294967295 instead of wrapping
    // to 0.
    std::uint64_t image = std::uint64_t{format.rowBytes(bitmap.width())} * static_cast<std::uint64_t>(bitmap.height());
    header.cbImage = static_cast<ULONG>(std::min<std::uint64_t>(image, UINT32_MAX));
    header.cclrUsed = static_cast<ULONG>(format.colorCount());
    return header;
}

} // namespace

// A null HPS is accepted, but any other value must name a live presentation space. The space only
// serves as a check; the bitmap is not tied to it.
HBITMAP GpiCreateBitmap(HPS hps, const BITMAPINFOHEADER2* header, ULONG options, const BYTE* initData,
                        const BITMAPINFO2* info)
{
    if (platformCallFails("GpiCreateBitmap"))
        return NULLHANDLE;
    if (hps != NULLHANDLE && !GpiObjects::presentationSpaces().find(hps))
        return NULLHANDLE;
    // The order matters: cbFix is tested before the fields it vouches for are read, and the format
    // is known to be supported before its storage size is worked out.
    if (!header || header->cbFix < MIN_HEADER || !ScanLineFormat::supported(header->cPlanes, header->cBitCount) ||
        !acceptableSize(header->cx, header->cy, header->cBitCount))
        return NULLHANDLE;
    auto bitmap = GpiObjects::bitmaps().create(static_cast<LONG>(header->cx), static_cast<LONG>(header->cy),
                                               static_cast<LONG>(header->cBitCount));
    if (!bitmap)
        return NULLHANDLE;
    // The bitmap is already in the table at this point, so failed initialisation must take it out
    // again, or it would stay counted as live under a handle the caller never received. Without
    // CBM_INIT, INITDATA and INFO are ignored.
    if ((options & CBM_INIT) && !initialise(*bitmap, initData, info)) {
        GpiObjects::bitmaps().remove(bitmap->handle());
        return NULLHANDLE;
    }
    return bitmap->handle();
}

BOOL GpiDeleteBitmap(HBITMAP hbm)
{
    if (platformCallFails("GpiDeleteBitmap"))
        return FALSE;
    auto bitmap = GpiObjects::bitmaps().find(hbm);
    // When markDeleted refuses, the handle stays in the table and remains usable. The local shared
    // pointer keeps the object alive through the removal below.
    if (!bitmap || !bitmap->markDeleted())
        return FALSE;
    return GpiObjects::bitmaps().remove(hbm) ? TRUE : FALSE;
}

HBITMAP GpiSetBitmap(HPS hps, HBITMAP hbm)
{
    if (platformCallFails("GpiSetBitmap"))
        return HBM_ERROR;
    auto ps = GpiObjects::presentationSpaces().find(hps);
    if (!ps)
        return HBM_ERROR;
    std::shared_ptr<Bitmap> bitmap;
    // NULLHANDLE passes an empty pointer on to setBitmap, while an unknown handle is an error and
    // leaves the current selection alone.
    if (hbm != NULLHANDLE) {
        bitmap = GpiObjects::bitmaps().find(hbm);
        if (!bitmap)
            return HBM_ERROR;
    }
    return ps->setBitmap(std::move(bitmap));
}

// Fills as much of the standard header as the caller's cbFix covers.
BOOL GpiQueryBitmapInfoHeader(HBITMAP hbm, BITMAPINFOHEADER2* header)
{
    if (platformCallFails("GpiQueryBitmapInfoHeader"))
        return FALSE;
    auto bitmap = GpiObjects::bitmaps().find(hbm);
    if (!bitmap || !header || header->cbFix < MIN_HEADER)
        return FALSE;
    // A cbFix of 16 copies only the fields up to cBitCount. One of 100 copies the 64 bytes of the
    // standard header and leaves the other 36 untouched.
    ULONG size = std::min<ULONG>(header->cbFix, sizeof(BITMAPINFOHEADER2));
    BITMAPINFOHEADER2 full = headerOf(*bitmap);
    // The copy overwrites the caller's cbFix too, so the caller's own value is put into the source
    // first.
    full.cbFix = header->cbFix;
    std::memcpy(header, &full, size);
    return TRUE;
}

LONG GpiQueryBitmapBits(HPS hps, LONG scanStart, LONG scans, BYTE* buffer, BITMAPINFO2* info)
{
    if (platformCallFails("GpiQueryBitmapBits"))
        return GPI_ALTERROR;
    auto ps = GpiObjects::presentationSpaces().find(hps);
    return ps ? ps->queryBits(scanStart, scans, buffer, info) : GPI_ALTERROR;
}

LONG GpiSetBitmapBits(HPS hps, LONG scanStart, LONG scans, const BYTE* buffer, const BITMAPINFO2* info)
{
    if (platformCallFails("GpiSetBitmapBits"))
        return GPI_ALTERROR;
    auto ps = GpiObjects::presentationSpaces().find(hps);
    return ps ? ps->setBits(scanStart, scans, buffer, info) : GPI_ALTERROR;
}

// Each output pointer may be null when the caller doesn't need that value. For an unknown handle
// none of them is written.
bool gpiBitmapSize(HBITMAP hbm, LONG* cx, LONG* cy, LONG* planes, LONG* bitCount)
{
    auto bitmap = GpiObjects::bitmaps().find(hbm);
    if (!bitmap)
        return false;
    if (cx)
        *cx = bitmap->width();
    if (cy)
        *cy = bitmap->height();
    if (planes)
        *planes = 1;
    if (bitCount)
        *bitCount = bitmap->bitCount();
    return true;
}

ULONG gpiBitmapPel(HBITMAP hbm, LONG x, LONG y)
{
    auto bitmap = GpiObjects::bitmaps().find(hbm);
    if (!bitmap)
        return GPI_NO_PEL;
    PelAccess pels = bitmap->lock();
    // The bounds test must come before the read. A point outside the bitmap gives the same
    // GPI_NO_PEL as an unknown handle.
    return pels->contains(x, y) ? pels->at(x, y) : GPI_NO_PEL;
}

std::uint64_t gpiBitmapStorageBytes(HBITMAP hbm)
{
    auto bitmap = GpiObjects::bitmaps().find(hbm);
    if (!bitmap)
        return 0;
    PelAccess pels = bitmap->lock();
    return pels->storageBytes();
}

HBITMAP gpiSelectedBitmap(HPS hps)
{
    auto ps = GpiObjects::presentationSpaces().find(hps);
    return ps ? ps->selectedBitmap() : NULLHANDLE;
}
