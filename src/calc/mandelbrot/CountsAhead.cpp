/*
 * Cuts the counting work into numbered chunks and hands each number to at most one thread. The
 * constructor fixes the numbering from the picture's size; request() turns a pixel into a chunk
 * number and chunk() turns a number back into a row and range, so both depend on the same layout
 * as the chunk totals. Requests pass from the one requesting thread to the counting threads
 * through a ring of slots, while takeInOrder() advances a shared counter. Both ways of taking
 * claim the chunk through its flag in taken_.
 */
#include "calc/mandelbrot/CountsAhead.h"

namespace {

// Samples of the coarse grid along a side of `pixels`: every kCoarseStep-th
// pixel and the last one.
std::int32_t samplesAlong(std::int32_t pixels)
{
    const std::int32_t step = CountsAhead::kCoarseStep;
    // Rounds up so that a partial last step still ends in a sample: 100 pixels give (99 + 15) / 16
    // + 1 = 8 samples, at 0, 16 and so on to 96, then 99.
    return (pixels - 1 + step - 1) / step + 1;
}

} // namespace

// chunkCount() reads the sizes set before it, so taken_ must stay declared after them. A 200 x 100
// picture has 14 x 8 samples, 2 spans for its 13 blocks across, 596 edge pixels (the - 4 counts
// each corner once) and 5 edge chunks.
CountsAhead::CountsAhead(const MandelbrotViewport& viewport, std::span<IterationCount> countMap)
    : width_(viewport.width),
      height_(viewport.height),
      limit_(static_cast<IterationCount>(viewport.iterations)),
      cells_(countMap),
      gridColumns_(samplesAlong(viewport.width)),
      gridRows_(samplesAlong(viewport.height)),
      spans_((gridColumns_ - 1 + kBlocksPerChunk - 1) / kBlocksPerChunk),
      edgePixels_(2 * (viewport.width + viewport.height) - 4),
      edgeChunks_((edgePixels_ + kEdgePixelsPerChunk - 1) / kEdgePixelsPerChunk),
      taken_(chunkCount())
{
}

void CountsAhead::request(std::int32_t x, std::int32_t y)
{
    // There is one block fewer than samples, so a pixel on the last sample is clamped into the
    // last block.
    const std::int32_t row = std::min(y / kCoarseStep, gridRows_ - 2);
    const std::int32_t span = std::min(x / kCoarseStep, gridColumns_ - 2) / kBlocksPerChunk;
    // Block row r is row 2r + 2 of the chunks after the edge.
    const std::size_t blockChunk = static_cast<std::size_t>(edgeChunks_) +
        static_cast<std::size_t>(2 * row + 2) * static_cast<std::size_t>(spans_) + static_cast<std::size_t>(span);
    std::size_t index = blockChunk;
    // Refined already: the blocks' contours are asked for instead, then
    // their filling in.
    for (std::size_t round = 1; round <= 2 && taken_[index].load(std::memory_order_relaxed); ++round) {
        index = laterChunkOf(blockChunk, round);
    }
    // lastRequest_ starts at 0, which is an edge chunk and never a result here, so the first
    // request cannot pass for a repeat.
    if (index == lastRequest_ || taken_[index].load(std::memory_order_relaxed)) {
        return;
    }
    lastRequest_ = index;
    const std::size_t slot = requestCount_.load(std::memory_order_relaxed);
    // The slot is filled before the release store of the count, so a thread that acquires the new
    // count also sees the request. With a single requesting thread, the count needs no atomic
    // increment.
    requests_[slot % kRequestSlots].store(index + 1, std::memory_order_relaxed);
    requestCount_.store(slot + 1, std::memory_order_release);
}

std::optional<std::size_t> CountsAhead::takeRequested()
{
    const std::size_t newest = requestCount_.load(std::memory_order_acquire);
    for (std::size_t k = 0; k < kRequestSlots && k < newest; ++k) {
        // Swapping in 0 empties the slot, so two threads cannot both receive the same entry.
        const std::size_t requested =
            requests_[(newest - 1 - k) % kRequestSlots].exchange(0, std::memory_order_relaxed);
        // A chunk already claimed in order is dropped, and the search goes on to an older request.
        if (requested != 0 && !taken_[requested - 1].exchange(true, std::memory_order_relaxed)) {
            return requested - 1;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> CountsAhead::takeInOrder()
{
    for (;;) {
        const std::size_t index = nextChunk_.fetch_add(1, std::memory_order_relaxed);
        if (index >= chunkCount()) {
            return std::nullopt;
        }
        // The counter also passes chunks taken earlier on request; their flag is set, so they are
        // skipped.
        if (!taken_[index].exchange(true, std::memory_order_relaxed)) {
            return index;
        }
    }
}

bool CountsAhead::fits(const MandelbrotViewport& viewport)
{
    return checkViewport(viewport) == ViewportCheck::Valid && viewport.iterations <= kMaxIterationsAhead;
}

// The picture's edge first: every region that touches it is walked along
// it. Then rows of chunks: grid row 0, then grid row r + 1 before the blocks
// of row r, which need its samples as their upper corners; each row cut
// into spans.
std::size_t CountsAhead::refinementChunkCount() const
{
    return static_cast<std::size_t>(edgeChunks_) +
           static_cast<std::size_t>(2 * gridRows_ - 1) * static_cast<std::size_t>(spans_);
}

// After refinement, the contours, then the last round: each one chunk per
// chunk of a row of blocks.
std::size_t CountsAhead::boundaryChunkCount() const
{
    return refinementChunkCount() + static_cast<std::size_t>(gridRows_ - 1) * static_cast<std::size_t>(spans_);
}

std::size_t CountsAhead::chunkCount() const
{
    return boundaryChunkCount() + static_cast<std::size_t>(gridRows_ - 1) * static_cast<std::size_t>(spans_);
}

// Inverts the block row numbering: in a 200 x 100 picture, block chunk 34 lies 29 past the edge,
// in block row 29 / 2 / 2 - 1 = 6, span 1. Its contour chunk is 35 + 12 + 1 = 48 and its
// last-round chunk 62.
std::size_t CountsAhead::laterChunkOf(std::size_t index, std::size_t round) const
{
    const auto spans = static_cast<std::size_t>(spans_);
    const auto rows = static_cast<std::size_t>(gridRows_ - 1);
    const std::size_t inRows = index - static_cast<std::size_t>(edgeChunks_);
    return refinementChunkCount() + (round - 1) * rows * spans + (inRows / spans / 2 - 1) * spans + inRows % spans;
}

CountsAhead::Chunk CountsAhead::chunk(std::size_t index) const
{
    if (index >= refinementChunkCount()) {
        index -= refinementChunkCount();
        const auto spans = static_cast<std::size_t>(spans_);
        const auto rowChunks = static_cast<std::size_t>(gridRows_ - 1) * spans;
        const Kind kind = index < rowChunks ? Kind::ContourRow : Kind::FillRow;
        index %= rowChunks;
        const auto first = static_cast<std::int32_t>(index % spans) * kBlocksPerChunk;
        return Chunk{kind, static_cast<std::int32_t>(index / spans), first,
                     std::min(first + kBlocksPerChunk, gridColumns_ - 1)};
    }
    if (index < static_cast<std::size_t>(edgeChunks_)) {
        const auto first = static_cast<std::int32_t>(index) * kEdgePixelsPerChunk;
        return Chunk{Kind::Edge, 0, first, std::min(first + kEdgePixelsPerChunk, edgePixels_)};
    }
    index -= static_cast<std::size_t>(edgeChunks_);
    const auto spans = static_cast<std::size_t>(spans_);
    const auto group = static_cast<std::int32_t>(index / spans);
    const auto span = static_cast<std::int32_t>(index % spans);
    Chunk c;
    c.first = span * kBlocksPerChunk;
    // Groups run grid 0, grid 1, blocks 0, grid 2, blocks 1 and so on, so odd groups and group 0
    // are grid rows.
    if (group % 2 == 1 || group == 0) {
        c.kind = Kind::GridRow;
        c.row = (group + 1) / 2;
        // The last span also takes the grid's last column.
        c.end = span == spans_ - 1 ? gridColumns_ : c.first + kBlocksPerChunk;
    } else {
        c.kind = Kind::BlockRow;
        c.row = group / 2 - 1;
        c.end = std::min(c.first + kBlocksPerChunk, gridColumns_ - 1);
    }
    return c;
}

PixelCursor CountsAhead::edgePixel(std::int32_t index) const
{
    const std::int32_t right = width_ - 1;
    const std::int32_t top = height_ - 1;
    std::int32_t x = 0;
    std::int32_t y = 0;
    // Each side stops short of its far corner, which the next side starts with, so no pixel comes
    // twice.
    if (index < right) {
        x = index;
    } else if (index < right + top) {
        x = right;
        y = index - right;
    } else if (index < 2 * right + top) {
        x = right - (index - right - top);
        y = top;
    } else {
        y = top - (index - 2 * right - top);
    }
    return PixelCursor{x, y, cellOf(x, y)};
}
