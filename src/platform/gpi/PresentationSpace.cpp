/*
 * Keeps a drawing target's state and carries out drawing, querying and block copies on it. A
 * bitmap can be selected only after associate has supplied an open memory device context, and a
 * change of device context drops the bitmap again. Each drawing or reading method opens a
 * DrawingScope, asks it for the target's pels and returns its failure value when there are none.
 * Pels, lines and boxes then go through a Rasterizer built from the current attributes, bitmap
 * rows through ScanLineFormat, and transfers and images through combine. Methods that change pels
 * report the affected rectangle to the scope.
 */
#include "platform/gpi/PresentationSpace.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/gpi/Bitmap.h"
#include "platform/gpi/DeviceContext.h"
#include "platform/gpi/DrawingScope.h"
#include "platform/gpi/PelConverter.h"
#include "platform/gpi/RasterOp.h"
#include "platform/gpi/Rasterizer.h"
#include "platform/gpi/ScanLineFormat.h"

namespace {

// Brings a coordinate computed in 64 bits back into LONG range, so that 2147483647 + 10 becomes
// 2147483647 instead of wrapping to a negative edge.
LONG clampToLong(std::int64_t value)
{
    return static_cast<LONG>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

// Right and top are exclusive. Rectangles that do not meet give an empty result, never a negative
// extent: x ranges 0 to 10 and 20 to 30 first give left 20 and right 10, and right is then raised
// to 20.
RECTL intersect(const RECTL& a, const RECTL& b)
{
    RECTL r{std::max(a.xLeft, b.xLeft), std::max(a.yBottom, b.yBottom), std::min(a.xRight, b.xRight),
            std::min(a.yTop, b.yTop)};
    r.xRight = std::max(r.xRight, r.xLeft);
    r.yTop = std::max(r.yTop, r.yBottom);
    return r;
}

} // namespace

PresentationSpace::PresentationSpace(HPS handle) : handle_(handle) {}

// Passing the current device context again succeeds and keeps the bitmap. A different one is
// accepted only if there is none yet or the old one has been closed.
bool PresentationSpace::associate(std::shared_ptr<DeviceContext> dc)
{
    std::lock_guard<std::mutex> guard(mutex_);
    if (dc && dc_ && dc_ != dc && !dc_->closed())
        return false;
    // The bitmap belongs to the old association, so any change, including to nullptr, must
    // deselect it under this handle before the reference is dropped; otherwise it would stay
    // marked as selected here.
    if (dc != dc_ && bitmap_) {
        bitmap_->deselect(handle_);
        bitmap_.reset();
    }
    // Must come before the move below, which leaves dc null.
    onSurface_.store(dc && dc->kind() == DeviceContext::Kind::Surface);
    dc_ = std::move(dc);
    return true;
}

// Deselecting is always allowed; selecting needs an open memory device
// context and a bitmap that no other presentation space has selected.
HBITMAP PresentationSpace::setBitmap(std::shared_ptr<Bitmap> bitmap)
{
    std::lock_guard<std::mutex> guard(mutex_);
    HBITMAP previous = bitmap_ ? bitmap_->handle() : NULLHANDLE;
    // Selecting the bitmap already held must stop here: going on would call select for a bitmap
    // this space has already selected, then deselect it.
    if (bitmap == bitmap_)
        return previous;
    if (bitmap) {
        if (!dc_ || dc_->closed() || dc_->kind() != DeviceContext::Kind::Memory)
            return HBM_ERROR;
        // The new bitmap is claimed before the old one is released, so a refusal leaves the
        // current selection as it was.
        if (!bitmap->select(handle_))
            return HBM_ERROR;
    }
    if (bitmap_)
        bitmap_->deselect(handle_);
    bitmap_ = std::move(bitmap);
    return previous;
}

HBITMAP PresentationSpace::selectedBitmap() const
{
    std::lock_guard<std::mutex> guard(mutex_);
    return bitmap_ ? bitmap_->handle() : NULLHANDLE;
}

// Takes no lock itself: associate locks mutex_, and a std::mutex must not be locked twice by the
// same thread.
void PresentationSpace::release()
{
    associate(nullptr);
}

// The foreground colour and mix as raw pels. With colour indexes, XOR on a
// direct-colour buffer combines with the colour's difference from the
// background, as XOR of indexes does on an indexed one: a red marker shows
// red on white (not cyan) and vanishes when drawn again. With an RGB colour
// table XOR combines the colours themselves.
Rasterizer PresentationSpace::rasterFor(PelBuffer& pels, const DrawingAttributes& attributes)
{
    ULONG value = pels.fromRgb(attributes.colorRgb());
    // With pels taken as 0xRRGGBB, red on white gives FF0000 ^ FFFFFF = 00FFFF. Mixing that into a
    // white pel yields FF0000, and mixing it in again restores FFFFFF.
    if (attributes.mix() == FM_XOR && !pels.indexed() && !attributes.colours().rgbMode())
        value ^= pels.fromRgb(attributes.colours().toRgb(CLR_BACKGROUND, LogColorTable::Role::Background));
    return Rasterizer(pels, value, attributes.mix());
}

LONG PresentationSpace::setPel(POINTL point)
{
    DrawingScope scope(*this);
    PelBuffer* pels = scope.pels();
    if (!pels)
        return GPI_ERROR;
    // A point outside the target is not an error: nothing is drawn and the result is still GPI_OK.
    if (pels->contains(point.x, point.y)) {
        Rasterizer raster = rasterFor(*pels, scope.attributes());
        raster.pel(point.x, point.y);
        scope.touched(raster.touched());
    }
    return GPI_OK;
}

LONG PresentationSpace::setPelColumn(LONG x, LONG bottom, const BYTE* flags, LONG count)
{
    DrawingScope scope(*this);
    PelBuffer* pels = scope.pels();
    if (!pels)
        return GPI_ERROR;
    Rasterizer raster = rasterFor(*pels, scope.attributes());
    // The column may reach past the buffer at either end; the rasterizer clips it and skips the
    // matching flags.
    raster.column(x, bottom, flags, count);
    scope.touched(raster.touched());
    return GPI_OK;
}

// The rasterizer is made again only where a span changes the colour.
LONG PresentationSpace::setPelSpans(const PELSPAN* spans, LONG count)
{
    DrawingScope scope(*this);
    PelBuffer* pels = scope.pels();
    if (!pels)
        return GPI_ERROR;
    DrawingAttributes& attributes = scope.attributes();
    std::optional<Rasterizer> raster;
    for (LONG i = 0; i < count;) {
        const PELSPAN& span = spans[i];
        // When setColor refuses the colour, the current rasterizer is kept and the span is drawn
        // in the colour already set. The bounds must be handed to the scope before the reset,
        // since they live in the rasterizer.
        if (span.colour != PELSPAN_CURRENT_COLOR && span.colour != attributes.color() &&
            attributes.setColor(span.colour) && raster) {
            scope.touched(raster->touched());
            raster.reset();
        }
        if (!raster)
            raster.emplace(rasterFor(*pels, attributes));
        if (span.x0 != span.x1) {
            // A span is one row: the line's pels are the row's from x0 to
            // x1, which an overpaint fills in the buffer's own format at once.
            raster->fill(POINTL{span.x0, span.y}, POINTL{span.x1, span.y});
            ++i;
            continue;
        }
        // Single pels that keep the colour are drawn together.
        LONG end = i + 1;
        // Pels coloured red, current, red, blue form one run of three, and blue starts the next.
        // The run holds at least the pel at i, so the outer loop always advances.
        while (end < count && spans[end].x0 == spans[end].x1 &&
               (spans[end].colour == PELSPAN_CURRENT_COLOR || spans[end].colour == attributes.color()))
            ++end;
        raster->pels(spans + i, end - i);
        i = end;
    }
    // Reports the last rasterizer's bounds; there is none when count is zero or less.
    if (raster)
        scope.touched(raster->touched());
    return GPI_OK;
}

// The result is the raw value stored in the buffer, not looked up in the logical colour table. A
// point outside gives CLR_ERROR, unlike setPel, which accepts it.
LONG PresentationSpace::queryPel(POINTL point)
{
    DrawingScope scope(*this);
    PelBuffer* pels = scope.pels();
    if (!pels || !pels->contains(point.x, point.y))
        return CLR_ERROR;
    return static_cast<LONG>(pels->at(point.x, point.y));
}

LONG PresentationSpace::line(POINTL end)
{
    DrawingScope scope(*this);
    PelBuffer* pels = scope.pels();
    if (!pels)
        return GPI_ERROR;
    DrawingAttributes& attributes = scope.attributes();
    Rasterizer raster = rasterFor(*pels, attributes);
    raster.line(attributes.position(), end);
    // The position moves to the end point even if clipping left nothing of the line to draw, so a
    // following line starts from there.
    attributes.setPosition(end);
    scope.touched(raster.touched());
    return GPI_OK;
}

// A box from the current position to CORNER, which stays current. A filled
// box with an outline is one fill: the outline has the same colour.
LONG PresentationSpace::box(LONG control, POINTL corner)
{
    if (control != DRO_FILL && control != DRO_OUTLINE && control != DRO_OUTLINEFILL)
        return GPI_ERROR;
    DrawingScope scope(*this);
    PelBuffer* pels = scope.pels();
    if (!pels)
        return GPI_ERROR;
    DrawingAttributes& attributes = scope.attributes();
    Rasterizer raster = rasterFor(*pels, attributes);
    // Both corners are inclusive and may come in any order. The current position is only read, so
    // it stays where it was.
    if (control == DRO_OUTLINE)
        raster.outline(attributes.position(), corner);
    else
        raster.fill(attributes.position(), corner);
    scope.touched(raster.touched());
    return GPI_OK;
}

// The background of a monochrome bitmap is its 0-bits; any other target
// takes the background colour.
bool PresentationSpace::erase()
{
    DrawingScope scope(*this);
    PelBuffer* pels = scope.pels();
    if (!pels)
        return false;
    ULONG background = scope.attributes().colours().toRgb(CLR_BACKGROUND, LogColorTable::Role::Background);
    // Fills the whole buffer directly, so the current mix plays no part.
    pels->fill(pels->bitCount() == 1 ? 0 : pels->fromRgb(background));
    scope.touched(pels->bounds());
    return true;
}

bool PresentationSpace::fillRect(const RECTL& rect, LONG colour)
{
    DrawingScope scope(*this);
    PelBuffer* pels = scope.pels();
    const LogColorTable& colours = scope.attributes().colours();
    if (!pels || !colours.valid(colour))
        return false;
    // This test must precede the fill, which sorts its corners: an empty range 5 to 5 would become
    // corners 5 and 4 and paint two columns.
    if (rect.xLeft >= rect.xRight || rect.yBottom >= rect.yTop)
        return true;
    Rasterizer raster(*pels, pels->fromRgb(colours.toRgb(colour, LogColorTable::Role::Foreground)), FM_OVERPAINT);
    // The exclusive right and top edges become inclusive corners, so 0 to 10 fills pels 0 to 9.
    raster.fill({rect.xLeft, rect.yBottom}, {rect.xRight - 1, rect.yTop - 1});
    scope.touched(raster.touched());
    return true;
}

LONG PresentationSpace::queryBits(LONG scanStart, LONG scans, BYTE* buffer, BITMAPINFO2* info)
{
    if (!buffer || !ScanLineFormat::validInfo(info) || scanStart < 0 || scans < 0)
        return GPI_ALTERROR;
    DrawingScope scope(*this);
    PelBuffer* pels = scope.pels();
    if (!pels)
        return GPI_ALTERROR;
    return ScanLineFormat::writeRows(*pels, scanStart, scans, buffer, *info);
}

LONG PresentationSpace::setBits(LONG scanStart, LONG scans, const BYTE* buffer, const BITMAPINFO2* info)
{
    if (!buffer || !ScanLineFormat::validInfo(info) || scanStart < 0 || scans < 0)
        return GPI_ALTERROR;
    DrawingScope scope(*this);
    PelBuffer* pels = scope.pels();
    if (!pels)
        return GPI_ALTERROR;
    LONG rows = ScanLineFormat::readRows(buffer, *info, *pels, scanStart, scans);
    // Only rows actually decoded count as touched: 5 rows from scan 10 give bottom 10 and top 15,
    // over the full width.
    scope.touched({0, scanStart, pels->width(), scanStart + rows});
    return rows;
}

std::optional<PelBlock> PresentationSpace::copyBlock(const RECTL& area)
{
    DrawingScope scope(*this);
    PelBuffer* pels = scope.pels();
    if (!pels)
        return std::nullopt;
    return PelBlock::copy(*pels, area);
}

bool PresentationSpace::transfer(const RECTL& target, const PelBlock* source, POINTL sourceOrigin, LONG rop)
{
    DrawingScope scope(*this);
    PelBuffer* pels = scope.pels();
    if (!pels)
        return false;
    // Without a source the converter is never applied; equal formats merely give it valid
    // arguments.
    PelConverter convert(source ? source->pels.bitCount() : pels->bitCount(), pels->bitCount());
    combine(scope, target, source, sourceOrigin, convert, rop);
    return true;
}

bool PresentationSpace::drawImage(const PelBlock& source, const RECTL& sourceRect, POINTL dest, LONG foreground,
                                  LONG background)
{
    DrawingScope scope(*this);
    PelBuffer* pels = scope.pels();
    const LogColorTable& colours = scope.attributes().colours();
    if (!pels || !colours.valid(foreground) || !colours.valid(background))
        return false;
    // The order matters because a 1-bit pel is the index: 0 picks the background and 1 the
    // foreground.
    std::vector<ULONG> mono{colours.toRgb(background, LogColorTable::Role::Background),
                            colours.toRgb(foreground, LogColorTable::Role::Foreground)};
    PelConverter convert = source.pels.bitCount() == 1 ? PelConverter(mono, pels->bitCount())
                                                       : PelConverter(source.pels.bitCount(), pels->bitCount());
    // Widened first, as the difference of two LONGs may not fit in one. A reversed source
    // rectangle gives a negative extent, which combine clips to nothing.
    std::int64_t width = std::int64_t{sourceRect.xRight} - sourceRect.xLeft;
    std::int64_t height = std::int64_t{sourceRect.yTop} - sourceRect.yBottom;
    RECTL target{dest.x, dest.y, clampToLong(dest.x + width), clampToLong(dest.y + height)};
    combine(scope, target, &source, {sourceRect.xLeft, sourceRect.yBottom}, convert, ROP_SRCCOPY);
    return true;
}

// Applies ROP to every pel of TARGET inside the pels; with a source, only
// where the source has a pel. Works a row span at a time.
void PresentationSpace::combine(DrawingScope& scope, const RECTL& target, const PelBlock* source,
                                POINTL sourceOrigin, const PelConverter& convert, LONG rop)
{
    PelBuffer& pels = *scope.pels();
    RECTL clip = intersect(target, pels.bounds());
    // Reports the whole clipped target, which can be larger than the part the source covers and
    // that is written.
    scope.touched(clip);
    // Adding the offset turns a target coordinate into a source one: origin 5 and target left 20
    // give -15, so target pel 20 reads source pel 5.
    std::int64_t offsetX = std::int64_t{sourceOrigin.x} - target.xLeft;
    std::int64_t offsetY = std::int64_t{sourceOrigin.y} - target.yBottom;
    RECTL drawn = clip;
    if (source) {
        const RECTL& from = source->area;
        // The source's area moved into target coordinates. With offset -15, an area from 0 to 10
        // covers 15 to 25, so a target from 20 to 30 is drawn only from 20 to 25.
        RECTL covered{clampToLong(from.xLeft - offsetX), clampToLong(from.yBottom - offsetY),
                      clampToLong(from.xRight - offsetX), clampToLong(from.yTop - offsetY)};
        drawn = intersect(clip, covered);
    }
    LONG width = drawn.xRight - drawn.xLeft;
    // An empty width must stop here, before it becomes a vector size and data is read through it.
    // An empty height just leaves the loop without a pass.
    if (width <= 0)
        return;
    RasterOp op(rop);
    ULONG mask = pels.mask();
    // Stays all zero when there is no source, so the operation then sees source bits of 0.
    std::vector<ULONG> from(static_cast<std::size_t>(width), 0);
    std::vector<ULONG> to(static_cast<std::size_t>(width));
    for (LONG y = drawn.yBottom; y < drawn.yTop; ++y) {
        if (source) {
            // The block's own pels start at 0, so the corner of its area is subtracted from the
            // source coordinate.
            source->pels.readSpan(static_cast<LONG>(drawn.xLeft + offsetX - source->area.xLeft),
                                  static_cast<LONG>(y + offsetY - source->area.yBottom), width, from.data());
            // Source pels must be in the target's format before the operation, which combines raw
            // bits.
            for (ULONG& s : from)
                s = convert(s);
        }
        pels.readSpan(drawn.xLeft, y, width, to.data());
        for (std::size_t i = 0; i < to.size(); ++i)
            to[i] = op.apply(from[i], to[i], mask);
        pels.writeSpan(drawn.xLeft, y, width, to.data());
    }
}
