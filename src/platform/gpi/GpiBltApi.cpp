// Bit-block transfer and drawing bitmaps on a presentation space.
#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/gpi/GpiApi.h"
#include "platform/gpi/GpiObjects.h"
#include "platform/gpi/RasterOp.h"
#include "platform/base/CallEntry.h"

namespace {

// Brings a 64-bit coordinate back into LONG range by saturating: 3000000000 becomes 2147483647
// rather than a negative number.
LONG clampToLong(std::int64_t value)
{
    return static_cast<LONG>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

// The target rectangle and the source rectangle that matches it, taken
// from the points of a transfer; empty when the points are invalid.
struct TransferRects {
    RECTL target;
    RECTL source;
    // True when the raster operation reads the source. It decides whether a block must be fetched
    // before transfer is called.
    bool needsSource;
};

std::optional<TransferRects> transferRects(LONG count, const POINTL* points, LONG rop)
{
    if (!points || !RasterOp::supported(rop))
        return std::nullopt;
    bool needsSource = RasterOp::usesSource(rop);
    // An operation that reads a source needs a third point for its corner; others manage with the
    // two target corners. The count is settled before any point is read, so points beyond it are
    // not touched.
    if (count < (needsSource ? 3 : 2) || count > 4)
        return std::nullopt;
    TransferRects rects{{points[0].x, points[0].y, points[1].x, points[1].y}, {0, 0, 0, 0}, needsSource};
    // Only operations without a source get here with two points, so the zero source rectangle is
    // not used to fetch pels.
    if (count < 3)
        return rects;
    // Widened before subtracting, since the distance between two LONG values may not fit in a
    // LONG: from -2000000000 to 2000000000 is 4000000000.
    std::int64_t width = std::int64_t{points[1].x} - points[0].x;
    std::int64_t height = std::int64_t{points[1].y} - points[0].y;
    // A fourth point must span exactly the target's width and height, so a transfer that would
    // need stretching is refused.
    if (count == 4 && (std::int64_t{points[3].x} - points[2].x != width ||
                       std::int64_t{points[3].y} - points[2].y != height))
        return std::nullopt;
    // The source takes its size from the target. Target corners (10,10) and (50,30) with source
    // point (100,200) give the source rectangle (100,200) to (140,220).
    rects.source = {points[2].x, points[2].y, clampToLong(points[2].x + width), clampToLong(points[2].y + height)};
    return rects;
}

LONG transfer(PresentationSpace& target, const TransferRects& rects, const std::optional<PelBlock>& block,
              LONG rop)
{
    POINTL origin{rects.source.xLeft, rects.source.yBottom};
    // BLOCK is dereferenced without a test, so callers must fill it whenever needsSource is set.
    const PelBlock* source = rects.needsSource ? &*block : nullptr;
    return target.transfer(rects.target, source, origin, rop) ? GPI_OK : GPI_ERROR;
}

std::optional<PelBlock> copyFromBitmap(Bitmap& bitmap, const RECTL& area)
{
    // The access lasts only until this function returns, so it has ended before the caller starts
    // drawing on the target.
    PelAccess pels = bitmap.lock();
    return PelBlock::copy(*pels, area);
}

} // namespace

LONG GpiBitBlt(HPS target, HPS source, LONG count, const POINTL* points, LONG rop, ULONG options)
{
    if (platformCallFails("GpiBitBlt"))
        return GPI_ERROR;
    auto ps = GpiObjects::presentationSpaces().find(target);
    std::optional<TransferRects> rects = transferRects(count, points, rop);
    if (!ps || !rects)
        return GPI_ERROR;
    std::optional<PelBlock> block;
    // For an operation that ignores the source, the source handle is not even looked up and may be
    // invalid.
    if (rects->needsSource) {
        auto from = GpiObjects::presentationSpaces().find(source);
        // The assignment inside the condition is intended: it stores the copied block and fails
        // the call when copyBlock gives none.
        if (!from || !(block = from->copyBlock(rects->source)))
            return GPI_ERROR;
    }
    return transfer(*ps, *rects, block, rop);
}

LONG GpiWCBitBlt(HPS target, HBITMAP source, LONG count, const POINTL* points, LONG rop, ULONG options)
{
    if (platformCallFails("GpiWCBitBlt"))
        return GPI_ERROR;
    auto ps = GpiObjects::presentationSpaces().find(target);
    std::optional<TransferRects> rects = transferRects(count, points, rop);
    if (!ps || !rects)
        return GPI_ERROR;
    std::optional<PelBlock> block;
    if (rects->needsSource) {
        auto bitmap = GpiObjects::bitmaps().find(source);
        if (!bitmap)
            return GPI_ERROR;
        block = copyFromBitmap(*bitmap, rects->source);
    }
    return transfer(*ps, *rects, block, rop);
}

BOOL gpiDrawBitmap(HPS target, HBITMAP bitmap, const RECTL* source, const POINTL* dest, LONG foreground,
                   LONG background, ULONG flags)
{
    auto ps = GpiObjects::presentationSpaces().find(target);
    auto from = GpiObjects::bitmaps().find(bitmap);
    if (!ps || !from)
        return FALSE;
    // No source rectangle means the whole bitmap.
    RECTL area = source ? *source : RECTL{0, 0, from->width(), from->height()};
    std::optional<PelBlock> block = copyFromBitmap(*from, area);
    // Inversion is done by exchanging the two colours before drawing, so drawImage needs no flag
    // for it.
    if (flags & DBM_INVERT)
        std::swap(foreground, background);
    POINTL origin = dest ? *dest : POINTL{0, 0};
    return ps->drawImage(*block, area, origin, foreground, background) ? TRUE : FALSE;
}
