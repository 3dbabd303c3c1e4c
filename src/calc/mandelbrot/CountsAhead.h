// Counts computed ahead of the boundary scan by other threads, into the
// scan's own count map. The scan iterates the pixels along the boundaries
// between counts and fills the regions inside, so these are counted where
// boundaries are likely: the picture is sampled on a coarse grid, a block of
// it whose four corners differ is sampled at half the step, and so on down
// to blocks of kFinestStep, which are counted whole. A block whose corners
// agree is taken as the inside of a region and left to the scan.
//
// The work is cut into chunks (a span of the picture's edge, of one grid
// row, or of one row of blocks) taken in turn by any number of threads:
// the edge first, then grid rows a little ahead of the blocks that need
// their corners, from the bottom up as the scan goes. The scan's walks run
// far ahead of that order, so a chunk the scan asks for (where it has just
// had to iterate a pixel itself) is taken before the others.
//
// Refinement leaves the inside of a block whose corners agree to the scan,
// yet the scan walks every boundary between counts pixel by pixel, also
// where one runs between samples that agree. So a round of contour chunks,
// one per chunk of a row of blocks, follows the boundaries from its area: a
// square of 2 x 2 pixels whose known counts differ has a boundary through
// it, and its pixels not yet counted are counted, which leads on to the
// next squares along the boundary, until every square it reaches is known
// whole. Those are the pixels along a boundary the scan visits, in the set
// too, where each costs the full limit.
//
// A block whose corners agree may still hold a thin band of another count
// that no boundary followed so far leads to, and the scan iterates many
// cheap pixels inside the regions far outside the set. So a last round of
// chunks, again from the bottom up, counts every pixel of the blocks whose
// corners agree outside the set (cheap: few iterations each). A block whose
// corners are all in the set is left, as its pixels cost the full limit and
// the scan fills them; the contours have counted its edge.
//
// A count is written only into a cell that is still not computed, as
// kCountedAhead + count, in one atomic compare-and-swap; the scan takes it
// from there when it reaches the cell, and nothing it has computed or
// filled is ever overwritten.
#pragma once

#include "calc/mandelbrot/BoundaryScan.h"
#include "calc/mandelbrot/EscapeCount.h"
#include "calc/mandelbrot/EscapeCountLanes.h"
#include "calc/mandelbrot/MandelbrotViewport.h"
#include "calc/mandelbrot/PixelCursor.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

class CountsAhead {
public:
    // Pixels between neighbouring samples of the coarse grid, the step of
    // the smallest block, and the coarse blocks of one chunk.
    static constexpr std::int32_t kCoarseStep = 16;
    static constexpr std::int32_t kFinestStep = 4;
    static constexpr std::int32_t kBlocksPerChunk = 8;
    // The most pixels one chunk counts.
    static constexpr std::size_t kChunkPixels = (kBlocksPerChunk * kCoarseStep + 1) * (kCoarseStep + 1);
    // Pixels of the picture's edge in one chunk.
    static constexpr std::int32_t kEdgePixelsPerChunk = 128;

    // For the count map of a prepared scan of `viewport`. Throws bad_alloc
    // when the chunks' bookkeeping cannot be had.
    CountsAhead(const MandelbrotViewport& viewport, std::span<IterationCount> countMap);

    // Whether counts of this viewport can wait in the count map.
    static bool fits(const MandelbrotViewport& viewport);

    std::size_t chunkCount() const;
    // The chunks of the refinement: the picture's edge, the grid and the
    // blocks whose corners differ.
    std::size_t refinementChunkCount() const;
    // The chunks before the last round, which fills in blocks whose corners
    // agree outside the set: the refinement and the contours.
    std::size_t boundaryChunkCount() const;

    // Counts the next chunk no thread has taken yet, the latest requested
    // first, with count (any thread-safe count(x, y); the counts of a
    // PixelEscapeCount run on two lanes). Nothing once the chunks are used
    // up or the work is abandoned.
    template <typename CountFn>
    void runNextChunk(const CountFn& count);

    // Asks for the blocks around pixel (x, y) to be counted next, unless
    // some thread has taken them. For one thread at a time.
    void request(std::int32_t x, std::int32_t y);

    // Ends the work: chunks under way stop after the pixels in hand.
    void abandon() { abandoned_.store(true, std::memory_order_relaxed); }
    bool abandoned() const { return abandoned_.load(std::memory_order_relaxed); }

    // A test, safe to call from every thread, that the work is to end: read
    // before every pixel, and when it says so the work is abandoned.
    void watchStop(std::function<bool()> stopShows) { stopShows_ = std::move(stopShows); }
    // Whether the work is abandoned or the watched stop shows (which then
    // abandons it).
    bool ended();

    // Whether every chunk before the last round has been taken in order.
    bool boundariesTaken() const { return nextChunk_.load(std::memory_order_relaxed) >= boundaryChunkCount(); }

private:
    enum class Kind { Edge, GridRow, BlockRow, ContourRow, FillRow };
    struct Chunk {
        Kind kind = Kind::Edge;
        std::int32_t row = 0;   // grid row, or the row of blocks above it
        std::int32_t first = 0; // first edge pixel, grid column or block
        std::int32_t end = 0;   // one past the last
    };
    // A rectangle of pixels, both edges included.
    struct Block {
        std::int32_t x0 = 0;
        std::int32_t x1 = 0;
        std::int32_t y0 = 0;
        std::int32_t y1 = 0;
    };
    template <typename CountFn>
    class Batch;
    template <typename CountFn>
    class Chase;

    Chunk chunk(std::size_t index) const;
    // Pixel `index` of the way round the picture's edge: the bottom row
    // from the left, the right column upwards, the top row from the right,
    // the left column downwards.
    PixelCursor edgePixel(std::int32_t index) const;
    std::int32_t sampleX(std::int32_t column) const;
    std::int32_t sampleY(std::int32_t row) const;
    Block coarseBlock(std::int32_t row, std::int32_t column) const;
    std::size_t cellOf(std::int32_t x, std::int32_t y) const;
    IterationCount load(std::size_t cell) const;
    // Stores a count into a cell nobody has computed; false when it was.
    bool offer(std::size_t cell, IterationCount count);
    // The count a computed or counted-ahead cell stands for (a region of
    // the set is filled with the limit + 1), or kNotComputed.
    IterationCount countIn(std::size_t cell) const;
    // countIn of the block's four corners.
    std::array<IterationCount, 4> corners(const Block& block) const;
    // Whether the block's four corners are all known and not all equal.
    bool cornersDiffer(const Block& block) const;

    template <typename CountFn>
    void countEdge(const CountFn& count, const Chunk& c);
    template <typename CountFn>
    void countGridRow(const CountFn& count, const Chunk& c);
    template <typename CountFn>
    void countBlockRow(const CountFn& count, const Chunk& c);
    template <typename CountFn>
    void countContourRow(const CountFn& count, const Chunk& c);
    template <typename CountFn>
    void countFillRow(const CountFn& count, const Chunk& c);
    // The pixels of a block row's chunk queued in one pass, so that an
    // edge shared by two blocks is counted once.
    static constexpr std::size_t kChunkWidth = kBlocksPerChunk * kCoarseStep + 1;
    using Queued = std::bitset<kChunkWidth * (kCoarseStep + 1)>;
    // Adds a pixel of the chunk's area unless it is queued already.
    template <typename CountFn>
    void queue(Batch<CountFn>& batch, Queued& queued, const Block& chunkArea, std::int32_t x, std::int32_t y) const;

    // Adds the pixels a block whose corners differ needs at `step`: the
    // samples at half the step, or every pixel of a block of the finest.
    template <typename CountFn>
    void refine(Batch<CountFn>& batch, Queued& queued, const Block& chunkArea, const Block& block,
                std::int32_t step) const;

    // Adds every pixel of a block of `step` whose corners agree outside the
    // set; where they differ, the same for each block of half the step.
    template <typename CountFn>
    void fillIn(Batch<CountFn>& batch, Queued& queued, const Block& chunkArea, const Block& block,
                std::int32_t step) const;
    // Counts the pixels with count(x, y), two orbits in lockstep for a
    // PixelEscapeCount, offering each count; stops early once ended.
    template <typename CountFn>
    void countPixels(const CountFn& count, std::span<const PixelCursor> pixels);
    // The chunk of the contours or of the last round (`round` chunks after
    // the refinement) at the chunk of a row of blocks `index`.
    std::size_t laterChunkOf(std::size_t index, std::size_t round) const;
    // The block row chunk's area: its blocks with their edges.
    Block areaOf(const Chunk& c) const;

    std::int32_t width_;
    std::int32_t height_;
    IterationCount limit_;
    std::span<IterationCount> cells_;
    std::int32_t gridColumns_; // samples in a grid row
    std::int32_t gridRows_;
    std::int32_t spans_; // chunks in one row
    std::int32_t edgePixels_;
    std::int32_t edgeChunks_;
    std::atomic<std::size_t> nextChunk_{0};
    std::atomic<bool> abandoned_{false};
    std::vector<std::atomic<bool>> taken_; // by chunk
    // The latest requests, chunk + 1 each (0: none), newest at
    // requestCount_ − 1; an old request is overwritten by a new one.
    static constexpr std::size_t kRequestSlots = 16;
    std::array<std::atomic<std::size_t>, kRequestSlots> requests_{};
    std::atomic<std::size_t> requestCount_{0};
    std::size_t lastRequest_ = 0; // the requesting thread's own
    std::function<bool()> stopShows_;

    // The newest requested chunk not yet taken, taken now, if any.
    std::optional<std::size_t> takeRequested();
    // The next chunk in order not yet taken, taken now, if any.
    std::optional<std::size_t> takeInOrder();
};

// The small helpers of the counting loops, defined here so that the loops
// inline them instead of calling out for every pixel.
inline bool CountsAhead::ended()
{
    if (abandoned()) {
        return true;
    }
    if (stopShows_ && stopShows_()) {
        abandon();
        return true;
    }
    return false;
}

inline std::size_t CountsAhead::cellOf(std::int32_t x, std::int32_t y) const
{
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
}

inline IterationCount CountsAhead::load(std::size_t cell) const
{
    return std::atomic_ref<IterationCount>(cells_[cell]).load(std::memory_order_acquire);
}

inline bool CountsAhead::offer(std::size_t cell, IterationCount count)
{
    IterationCount expected = kNotComputed;
    return std::atomic_ref<IterationCount>(cells_[cell])
        .compare_exchange_strong(expected, kCountedAhead + count, std::memory_order_release, std::memory_order_relaxed);
}

inline IterationCount CountsAhead::countIn(std::size_t cell) const
{
    const IterationCount value = load(cell);
    if (value == kNotComputed) {
        return kNotComputed;
    }
    const IterationCount count = value >= kCountedAhead ? value - kCountedAhead : value;
    return std::min(count, limit_);
}

inline std::array<IterationCount, 4> CountsAhead::corners(const Block& block) const
{
    return {countIn(cellOf(block.x0, block.y0)), countIn(cellOf(block.x1, block.y0)),
            countIn(cellOf(block.x0, block.y1)), countIn(cellOf(block.x1, block.y1))};
}

inline bool CountsAhead::cornersDiffer(const Block& block) const
{
    const std::array<IterationCount, 4> counts = corners(block);
    for (const IterationCount corner : counts) {
        if (corner == kNotComputed) {
            return false;
        }
    }
    return counts[1] != counts[0] || counts[2] != counts[0] || counts[3] != counts[0];
}

inline std::int32_t CountsAhead::sampleX(std::int32_t column) const
{
    return std::min(column * kCoarseStep, width_ - 1);
}

inline std::int32_t CountsAhead::sampleY(std::int32_t row) const
{
    return std::min(row * kCoarseStep, height_ - 1);
}

inline CountsAhead::Block CountsAhead::areaOf(const Chunk& c) const
{
    return Block{sampleX(c.first), sampleX(c.end), sampleY(c.row), sampleY(c.row + 1)};
}

inline CountsAhead::Block CountsAhead::coarseBlock(std::int32_t row, std::int32_t column) const
{
    return Block{sampleX(column), sampleX(column + 1), sampleY(row), sampleY(row + 1)};
}

// Calls f(lo), f(lo + step), … below hi, and f(hi).
template <typename F>
void forEachPosition(std::int32_t lo, std::int32_t hi, std::int32_t step, F&& f)
{
    for (std::int32_t p = lo; p < hi; p += step) {
        f(p);
    }
    f(hi);
}

// Pixels still not computed, counted a batch at a time.
template <typename CountFn>
class CountsAhead::Batch {
public:
    Batch(CountsAhead& ahead, const CountFn& count) : ahead_(ahead), count_(count) {}

    void add(std::int32_t x, std::int32_t y)
    {
        const std::size_t cell = ahead_.cellOf(x, y);
        if (ahead_.load(cell) != kNotComputed) {
            return;
        }
        pixels_[size_++] = PixelCursor{x, y, cell};
        if (size_ == pixels_.size()) {
            flush();
        }
    }

    // Counts the pixels added so far.
    void flush()
    {
        ahead_.countPixels(count_, std::span<const PixelCursor>(pixels_.data(), size_));
        size_ = 0;
    }

private:
    CountsAhead& ahead_;
    const CountFn& count_;
    std::array<PixelCursor, 256> pixels_;
    std::size_t size_ = 0;
};

template <typename CountFn>
void CountsAhead::countPixels(const CountFn& count, std::span<const PixelCursor> pixels)
{
    std::size_t taken = 0;
    auto next = [&](PixelCursor& pixel) {
        if (taken == pixels.size() || ended()) {
            return false;
        }
        pixel = pixels[taken++];
        return true;
    };
    auto done = [this](const PixelCursor& pixel, IterationCount n) { offer(pixel.cell, n); };
    auto keepGoing = [this] { return !ended(); };
    if constexpr (std::is_base_of_v<PixelEscapeCount, CountFn>) {
        escapeCountsInLockstep(count, next, done, keepGoing);
    } else {
        PixelCursor pixel;
        while (next(pixel)) {
            done(pixel, count(pixel.x, pixel.y));
        }
    }
}

// The boundaries followed from a chunk's area, on one lane: squares to
// look at come from the pixels just counted, the pixels to count from the
// squares that have a boundary through them. Both lists are bounded; a
// pixel whose squares find no room is left to the scan.
template <typename CountFn>
class CountsAhead::Chase {
public:
    Chase(CountsAhead& ahead, const CountFn& count) : ahead_(ahead), count_(count) {}

    // Looks at every square with a pixel in the block.
    void lookAround(const Block& block)
    {
        for (std::int32_t y = block.y0 - 1; y <= block.y1; ++y) {
            for (std::int32_t x = block.x0 - 1; x <= block.x1; ++x) {
                lookAt(x, y);
            }
        }
    }

    // Follows the boundaries from the squares looked at so far.
    void run()
    {
        while ((pendingSize_ > 0 || lookedAt_ < countedSize_) && !ahead_.ended()) {
            countPending();
            while (lookedAt_ < countedSize_) {
                const PixelCursor pixel = counted_[lookedAt_++];
                for (std::int32_t y = pixel.y - 1; y <= pixel.y; ++y) {
                    for (std::int32_t x = pixel.x - 1; x <= pixel.x; ++x) {
                        lookAt(x, y);
                    }
                }
            }
        }
    }

private:
    // Pixels counted and to count at once: enough for the many short
    // boundaries of a chunk's area.
    static constexpr std::size_t kPending = 256;
    static constexpr std::size_t kCounted = 2048;

    // The square of pixels (x, y) to (x + 1, y + 1): when its known counts
    // differ, its pixels not yet counted are to be counted.
    void lookAt(std::int32_t x, std::int32_t y)
    {
        if (x < 0 || y < 0 || x >= ahead_.width_ - 1 || y >= ahead_.height_ - 1) {
            return;
        }
        const std::size_t cell = ahead_.cellOf(x, y);
        const auto width = static_cast<std::size_t>(ahead_.width_);
        const std::array<std::size_t, 4> cells{cell, cell + 1, cell + width, cell + width + 1};
        std::array<IterationCount, 4> counts;
        IterationCount known = kNotComputed;
        bool differ = false;
        bool missing = false;
        for (std::size_t k = 0; k < 4; ++k) {
            counts[k] = ahead_.countIn(cells[k]);
            if (counts[k] == kNotComputed) {
                missing = true;
            } else if (known == kNotComputed) {
                known = counts[k];
            } else if (counts[k] != known) {
                differ = true;
            }
        }
        if (!missing || !differ) {
            return;
        }
        for (std::size_t k = 0; k < 4; ++k) {
            if (counts[k] == kNotComputed) {
                pend(PixelCursor{x + static_cast<std::int32_t>(k % 2), y + static_cast<std::int32_t>(k / 2), cells[k]});
            }
        }
    }

    void pend(const PixelCursor& pixel)
    {
        pending_[pendingSize_++] = pixel;
        if (pendingSize_ == kPending) {
            countPending();
        }
    }

    // Counts the pending pixels once each; they are looked around next.
    void countPending()
    {
        std::sort(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(pendingSize_),
                  [](const PixelCursor& a, const PixelCursor& b) { return a.cell < b.cell; });
        const auto end = std::unique(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(pendingSize_),
                                     [](const PixelCursor& a, const PixelCursor& b) { return a.cell == b.cell; });
        const auto size = static_cast<std::size_t>(end - pending_.begin());
        pendingSize_ = 0;
        ahead_.countPixels(count_, std::span<const PixelCursor>(pending_.data(), size));
        // Room for them to be looked around: the list restarts once every
        // pixel in it has been. Only pixels now counted go in, so each
        // pixel goes in once at most and the chase ends.
        if (lookedAt_ == countedSize_) {
            lookedAt_ = countedSize_ = 0;
        }
        for (std::size_t i = 0; i < size && countedSize_ < kCounted; ++i) {
            if (ahead_.load(pending_[i].cell) != kNotComputed) {
                counted_[countedSize_++] = pending_[i];
            }
        }
    }

    CountsAhead& ahead_;
    const CountFn& count_;
    std::array<PixelCursor, kPending> pending_;
    std::size_t pendingSize_ = 0;
    std::array<PixelCursor, kCounted> counted_;
    std::size_t countedSize_ = 0;
    std::size_t lookedAt_ = 0;
};

template <typename CountFn>
void CountsAhead::runNextChunk(const CountFn& count)
{
    if (ended()) {
        return;
    }
    std::optional<std::size_t> index = takeRequested();
    if (!index) {
        index = takeInOrder();
    }
    if (!index) {
        return;
    }
    const Chunk c = chunk(*index);
    switch (c.kind) {
    case Kind::Edge:
        countEdge(count, c);
        break;
    case Kind::GridRow:
        countGridRow(count, c);
        break;
    case Kind::BlockRow:
        countBlockRow(count, c);
        break;
    case Kind::ContourRow:
        countContourRow(count, c);
        break;
    case Kind::FillRow:
        countFillRow(count, c);
        break;
    }
}

template <typename CountFn>
void CountsAhead::countEdge(const CountFn& count, const Chunk& c)
{
    Batch<CountFn> batch(*this, count);
    for (std::int32_t i = c.first; i < c.end; ++i) {
        const PixelCursor pixel = edgePixel(i);
        batch.add(pixel.x, pixel.y);
    }
    batch.flush();
}

template <typename CountFn>
void CountsAhead::countGridRow(const CountFn& count, const Chunk& c)
{
    Batch<CountFn> batch(*this, count);
    for (std::int32_t column = c.first; column < c.end; ++column) {
        batch.add(sampleX(column), sampleY(c.row));
    }
    batch.flush();
}

// Step by step from the coarse blocks down: each pass reads the counts of
// the one before.
template <typename CountFn>
void CountsAhead::countBlockRow(const CountFn& count, const Chunk& c)
{
    const Block area = areaOf(c);
    Batch<CountFn> batch(*this, count);
    Queued queued;
    // Corners a grid row not yet done has left.
    for (std::int32_t column = c.first; column <= c.end; ++column) {
        queue(batch, queued, area, sampleX(column), area.y0);
        queue(batch, queued, area, sampleX(column), area.y1);
    }
    batch.flush();
    for (std::int32_t step = kCoarseStep; step >= kFinestStep && !abandoned(); step /= 2) {
        queued.reset();
        for (std::int32_t column = c.first; column < c.end; ++column) {
            const Block coarse = coarseBlock(c.row, column);
            for (std::int32_t y0 = coarse.y0; y0 < coarse.y1; y0 += step) {
                for (std::int32_t x0 = coarse.x0; x0 < coarse.x1; x0 += step) {
                    const Block block{x0, std::min(x0 + step, coarse.x1), y0, std::min(y0 + step, coarse.y1)};
                    if (cornersDiffer(block)) {
                        refine(batch, queued, area, block, step);
                    }
                }
            }
        }
        batch.flush();
    }
}

// Boundaries are met only in the coarse blocks whose corners differ, which
// refinement counted in; one that runs on into a block whose corners agree
// crosses the squares along the edge of such a block.
template <typename CountFn>
void CountsAhead::countContourRow(const CountFn& count, const Chunk& c)
{
    Chase<CountFn> chase(*this, count);
    for (std::int32_t column = c.first; column < c.end && !ended(); ++column) {
        const Block block = coarseBlock(c.row, column);
        if (cornersDiffer(block)) {
            chase.lookAround(block);
        }
    }
    chase.run();
}

template <typename CountFn>
void CountsAhead::countFillRow(const CountFn& count, const Chunk& c)
{
    const Block area = areaOf(c);
    Batch<CountFn> batch(*this, count);
    Queued queued;
    for (std::int32_t column = c.first; column < c.end && !abandoned(); ++column) {
        fillIn(batch, queued, area, coarseBlock(c.row, column), kCoarseStep);
    }
    batch.flush();
}

template <typename CountFn>
void CountsAhead::fillIn(Batch<CountFn>& batch, Queued& queued, const Block& chunkArea, const Block& block,
                         std::int32_t step) const
{
    const std::array<IterationCount, 4> counts = corners(block);
    if (std::find(counts.begin(), counts.end(), kNotComputed) != counts.end()) {
        return;
    }
    if (std::all_of(counts.begin(), counts.end(), [&](IterationCount c) { return c == counts[0]; })) {
        if (counts[0] < limit_) {
            forEachPosition(block.y0, block.y1, 1, [&](std::int32_t y) {
                forEachPosition(block.x0, block.x1, 1,
                                [&](std::int32_t x) { queue(batch, queued, chunkArea, x, y); });
            });
        }
        return;
    }
    // Corners that differ at the finest step: refinement counted the block.
    if (step <= kFinestStep) {
        return;
    }
    const std::int32_t half = step / 2;
    for (std::int32_t y0 = block.y0; y0 < block.y1; y0 += half) {
        for (std::int32_t x0 = block.x0; x0 < block.x1; x0 += half) {
            fillIn(batch, queued, chunkArea, Block{x0, std::min(x0 + half, block.x1), y0, std::min(y0 + half, block.y1)},
                   half);
        }
    }
}

template <typename CountFn>
void CountsAhead::queue(Batch<CountFn>& batch, Queued& queued, const Block& chunkArea, std::int32_t x,
                        std::int32_t y) const
{
    const auto bit =
        static_cast<std::size_t>(y - chunkArea.y0) * kChunkWidth + static_cast<std::size_t>(x - chunkArea.x0);
    if (!queued.test(bit)) {
        queued.set(bit);
        batch.add(x, y);
    }
}

template <typename CountFn>
void CountsAhead::refine(Batch<CountFn>& batch, Queued& queued, const Block& chunkArea, const Block& block,
                         std::int32_t step) const
{
    const std::int32_t half = step > kFinestStep ? step / 2 : 1;
    forEachPosition(block.y0, block.y1, half, [&](std::int32_t y) {
        forEachPosition(block.x0, block.x1, half, [&](std::int32_t x) { queue(batch, queued, chunkArea, x, y); });
    });
}
