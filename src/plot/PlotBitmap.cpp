/*
 * Builds and releases the offscreen drawing surface of a picture. Creation asks the display for
 * its bitmap formats, picks one through the overridable choice, then opens device context,
 * presentation space and bitmap in that order, since each step needs the one before. The handles
 * are copied into the picture only when all steps have succeeded, while this object remains the
 * one that releases them. A failed build goes through the same release as the destructor, which
 * copes with a partly built set.
 */
#include "plot/PlotBitmap.h"

#include <limits>

#include "platform/base/ReleaseRetry.h"
#include "platform/dos/DosApi.h"
#include "platform/gpi/GpiApi.h"
#include "platform/win/WinApi.h"
#include "plot/PlotPicture.h"
#include "plot/PlotView.h"
#include "plot/PlotHost.h"

namespace {

void showFailure(const char* text)
{
    WinMessageBox(HWND_DESKTOP, plotHost().mainFrame(), text, "ERROR", 0, MB_ENTER);
}

}  // namespace

PlotBitmap::~PlotBitmap()
{
    release();
}

// Deselects the bitmap and parts presentation space and device context
// first, so that each object can go even when another one's release fails.
void PlotBitmap::release()
{
    // Each handle is tested and then cleared, so release works after a build that stopped halfway
    // and does nothing when called again. A bitmap still selected into a presentation space cannot
    // be deleted, hence the deselection first.
    if (memoryPS) {
        GpiSetBitmap(memoryPS, NULLHANDLE);
        GpiAssociate(memoryPS, NULLHANDLE);
        releaseRetrying([ps = memoryPS] { return GpiDestroyPS(ps) == TRUE; });
        memoryPS = NULLHANDLE;
    }
    if (memoryDC) {
        releaseRetrying([dc = memoryDC] { return DevCloseDC(dc) == DEV_OK; });
        memoryDC = NULLHANDLE;
    }
    if (bitmap) {
        releaseRetrying([bm = bitmap] { return GpiDeleteBitmap(bm) == TRUE; });
        bitmap = NULLHANDLE;
    }
}

// The display's bitmap formats, as the window's device context and
// presentation space report them, at most 16.
std::vector<PlotBitmap::Format> PlotBitmap::displayFormats(PlotPicture& picture) const
{
    // Without a view both handles are null.
    PlotView* view = picture.viewLink ? *picture.viewLink : nullptr;
    HDC hdc = view ? view->deviceContext : NULLHANDLE;
    HPS hps = view ? view->presentationSpace : NULLHANDLE;
    LONG count = 0;
    // The count stays 0 if the query stores nothing, and create then falls back to its own format.
    DevQueryCaps(hdc, CAPS_BITMAP_FORMATS, 1, &count);
    count = std::min<LONG>(std::max<LONG>(count, 0), 16);
    // Each format takes two entries, planes first and then bits per pel.
    std::vector<LONG> pairs(static_cast<std::size_t>(2 * count), 0);
    if (count > 0)
        GpiQueryDeviceBitmapFormats(hps, 2 * count, pairs.data());
    std::vector<Format> formats;
    for (LONG i = 0; i < count; ++i)
        formats.emplace_back(pairs[static_cast<std::size_t>(2 * i)], pairs[static_cast<std::size_t>(2 * i + 1)]);
    return formats;
}

// The first format whose planes x bits per pel is smallest.
std::size_t PlotBitmap::chooseFormat(const std::vector<Format>& formats) const
{
    std::size_t chosen = 0;
    LONG best = std::numeric_limits<LONG>::max();
    for (std::size_t i = 0; i < formats.size(); ++i) {
        // With (1,24), (1,1) and (1,8) the products are 24, 1 and 8, so index 1 wins. The strict
        // comparison keeps the earlier of two equal formats.
        LONG product = formats[i].first * formats[i].second;
        if (product < best) {
            best = product;
            chosen = i;
        }
    }
    return chosen;
}

void PlotBitmap::create(PlotPicture& picture)
{
    std::vector<Format> formats = displayFormats(picture);
    // An empty list must not reach the indexing, so one plane of one bit stands in for it.
    Format format = formats.empty() ? Format{1, 1} : formats[chooseFormat(formats)];
    picture.formatPlanes = format.first;
    picture.formatBitCount = format.second;
    if (!build(picture, format)) {
        release();
        return;
    }
    bitCount = static_cast<ULONG>(format.second);
    planes = static_cast<ULONG>(format.first);
    picture.bitCount = static_cast<std::uint16_t>(bitCount);
    picture.planes = static_cast<std::uint16_t>(planes);
    // The picture borrows these handles: they become invalid once this object releases them.
    picture.bitmap = bitmap;
    picture.memoryPS = memoryPS;
}

// Opens the memory device context, the presentation space and the bitmap;
// shows the message of the first step that fails and returns false.
bool PlotBitmap::build(PlotPicture& picture, Format format)
{
    HAB hab = plotHost().anchorBlock();
    DEVOPENSTRUC open{};
    open.pszLogAddress = "Display";
    memoryDC = DevOpenDC(hab, OD_MEMORY, "*", 4, &open, NULLHANDLE);
    if (!memoryDC) {
        DosBeep(60, 100);
        showFailure("DevOpenDC !");
        return false;
    }
    // A zero size leaves the page at the device's default, and PU_PELS makes drawing coordinates
    // count pels.
    SIZEL size{0, 0};
    memoryPS = GpiCreatePS(hab, memoryDC, &size, PU_PELS | GPIF_DEFAULT | GPIT_MICRO | GPIA_ASSOC);
    if (!memoryPS) {
        showFailure("GpiCreatePS !");
        return false;
    }
    BITMAPINFOHEADER2 header{};
    header.cbFix = sizeof header;
    header.cx = static_cast<ULONG>(picture.width.load());
    header.cy = static_cast<ULONG>(picture.height.load());
    header.cPlanes = static_cast<USHORT>(format.first);
    header.cBitCount = static_cast<USHORT>(format.second);
    bitmap = GpiCreateBitmap(memoryPS, &header, 0, nullptr, nullptr);
    if (!bitmap) {
        showFailure("Error GpiCreateBitmap !");
        return false;
    }
    // A null return only means that no bitmap was selected before, so failure is tested against
    // HBM_ERROR.
    if (GpiSetBitmap(memoryPS, bitmap) == HBM_ERROR) {
        showFailure("Error GpiSetBitmap !");
        return false;
    }
    GpiSetColor(memoryPS, CLR_WHITE);
    return true;
}
